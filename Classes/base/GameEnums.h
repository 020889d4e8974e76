#pragma once
// Enumerations shared across the game. The numeric values are the ones records store and
// the table compares, so they must never change. Each has int as its underlying type so that
// any stored number, even an invalid one, can be held and then checked.

// Play mode held by Config::getCurPlayMode.
enum GAME_MODE_INDEX : int {
    GAME_MODE_TRAINING = 1,
    GAME_MODE_NORMAL = 2,
};

// Casinos of the map, in unlock order.
enum MAP_LEVEL_INDEX : int {
    MAP_LEVEL_THE_MIRAGE = 1,
    MAP_LEVEL_CAESARS_PALACE = 2,
    MAP_LEVEL_TREASURE_ISLAND = 3,
    MAP_LEVEL_HARD_ROCK = 4,
    MAP_LEVEL_MANDALAY_BAY = 5,
    MAP_LEVEL_THE_PALMS = 6,
    MAP_LEVEL_BELLAGIO = 7,
};

// Which side of the table a seat belongs to.
enum GAME_PLAYER_TYPE : int {
    GAME_PLAYER_NONE = 1,  // a default-constructed seat
    GAME_PLAYER_USER = 2,
    GAME_PLAYER_DEALER = 3,
};

// The hand of the user's seat being played.
enum GAME_CARD_LIST : int {
    GAME_CARD_LIST_DEAL = 1,    // the main hand
    GAME_CARD_LIST_EXTEND = 2,  // the split hand
};

// Outcome of one part of a hand.
enum BlackJackGameResult : int {
    GameResult_None = 0,  // not settled
    GameResult_Win = 1,
    GameResult_Lose = 2,  // also a bust
    GameResult_Push = 3,
    GameResult_BlackJack = 4,  // won with a blackjack, paid 3 to 2
};

// Where a chip object belongs.
enum CHIP_TYPE : int {
    CHIP_TYPE_EXCHANGED = 1,  // traded in, leaving the table
    CHIP_TYPE_CASH = 2,       // in the user's stacks
    CHIP_TYPE_BET = 3,        // on a bet spot
};

// Achievement badges, numbered as their popup and screen show them.
enum WIN_SHINE_INDEX : int {
    WIN_SHINE_BlackJack_1 = 1,
    WIN_SHINE_BlackJack_50,
    WIN_SHINE_BlackJack_500,
    WIN_SHINE_Push_1,
    WIN_SHINE_Push_50,
    WIN_SHINE_Won_1,
    WIN_SHINE_Won_100,
    WIN_SHINE_Won_2000,
    WIN_SHINE_Won_10000,
    WIN_SHINE_WonInaRow_5,
    WIN_SHINE_WonInaRow_10,
    WIN_SHINE_Split_Won,
    WIN_SHINE_Split_Get21,
    WIN_SHINE_Double_10,
    WIN_SHINE_Double_500,
    WIN_SHINE_6CardsWon_1,
    WIN_SHINE_HitOn19Won_10,
    WIN_SHINE_HitOn20Won_1,
    WIN_SHINE_100ChipsWon_10,
    WIN_SHINE_2000ChipsWon_10,
    WIN_SHINE_20000ChipsWon_10,
    WIN_SHINE_200000ChipsWon_10,
    WIN_SHINE_GambledWon_1,
    WIN_SHINE_GambledWon_10,
    WIN_SHINE_Earn20000_1,
    WIN_SHINE_Earn200000_1,
    WIN_SHINE_Earn2000000_1,
    WIN_SHINE_StandOn6Won_1,
    WIN_SHINE_DayStraight_5,
    WIN_SHINE_DayStraight_50,
    WIN_SHINE_DayStraight_500,
    WIN_SHINE_COUNT = WIN_SHINE_DayStraight_500,
};

// Banner-advert position codes; only recorded on this platform.
enum ADMOD_POS_INDEX : int {
    ADMOD_POS_0 = 0,
    ADMOD_POS_4 = 4,
    ADMOD_POS_5 = 5,
};

// Config's current-layer code: the screen or overlay in front, by which each back-key handler
// acts.
enum LAYER_CODE : int {
    LAYER_HOME_MENU = 0,
    LAYER_MAP = 1,
    LAYER_MAP_LOCK_PANEL = 2,
    LAYER_TABLE = 3,
    LAYER_UNLOCK_POP_UP = 4,
    LAYER_RESULT = 5,
    LAYER_HELP = 6,
    LAYER_HINT_POP_UP = 7,
    LAYER_QUIT = 15,
};
