#pragma once
// A cue on the table: an action button, a prompt or a number, shown as one picture or one
// line of bitmap-font text that fades, flashes or moves by itself. Its animation runs on
// plain fields, one step per frame; `draw` copies them onto the node.
#include <string>

#include "engine/Containers.h"
#include "engine/Geometry.h"
#include "engine/LabelBMFont.h"
#include "engine/Node.h"
#include "engine/Property.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

enum CLUE_TYPE_SHOW : int {
    CLUE_TYPE_SHOW_TEXT = 1,    // a bitmap-font label
    CLUE_TYPE_SHOW_SPRITE = 2,  // a sprite
};

// Fonts of text cues; the value picks the font name, any other value gives "Mark Felt".
enum CLUE_FONT : int {
    CLUE_FONT_MARK_FELT = 0,
    CLUE_FONT_BRUSHSCI28 = 1,
    CLUE_FONT_BOOKOS19 = 2,
    CLUE_FONT_BRUSHSCI28_3 = 3,
    CLUE_FONT_BRUSHSCI28_4 = 4,
    CLUE_FONT_BRUSHSCI34 = 5,
};

enum CLUE_ANIMATION_TYPE : int {
    CLUE_ANIMATION_NONE = 1,
    CLUE_ANIMATION_MOVE = 2,           // toward position_Target; off at position_Over
    CLUE_ANIMATION_PLACED = 3,         // back to position_Intial when reset
    CLUE_ANIMATION_FADE = 4,           // toward alpha_Target
    CLUE_ANIMATION_FLASH_DELAYED = 5,  // flashes after Config's cue delay
    CLUE_ANIMATION_FLASH = 6,          // flashes
    CLUE_ANIMATION_FADE_DELAYED = 7,   // fades after Config's tap-to-bet delay
};

class BJKClue : public eng::Ref {
public:
    // The dimmest a flashing cue gets: a button that pulses stays plainly on offer, never
    // as faint as a disabled one.
    static constexpr int kFlashLowest = 170;
    // A text cue in the font `font`, showing `text` at `position`.
    BJKClue(CLUE_FONT font, CLUE_ANIMATION_TYPE animation, bool active, const std::string& text,
            const eng::Point& position, int opacity, int rotation, int fontSize);
    // A picture cue showing the sprite frame `frameName` at `position`.
    BJKClue(const std::string& frameName, CLUE_ANIMATION_TYPE animation, bool active,
            const eng::Point& position, int opacity, int rotation);
    // An empty cue: no node, inactive, opacity 0, font size 10.
    BJKClue();
    ~BJKClue() override;

    static BJKClue* create(CLUE_FONT font, CLUE_ANIMATION_TYPE animation, bool active,
                           const std::string& text, const eng::Point& position, int opacity,
                           int rotation, int fontSize);
    static BJKClue* create(const std::string& frameName, CLUE_ANIMATION_TYPE animation, bool active,
                           const eng::Point& position, int opacity, int rotation);

    ENG_PROPERTY(CLUE_ANIMATION_TYPE, clueAnimationType)
    ENG_PROPERTY(bool, isActive)
    ENG_PROPERTY_RETAIN(eng::String*, clueString)
    ENG_PROPERTY(int, m_width)
    ENG_PROPERTY(int, m_height)
    ENG_PROPERTY_REF(eng::Point, position_Now)
    ENG_PROPERTY_REF(eng::Point, position_Target)
    ENG_PROPERTY_REF(eng::Point, direction_Target)
    ENG_PROPERTY(float, radius_target)
    ENG_PROPERTY_REF(eng::Point, position_Intial)
    ENG_PROPERTY_REF(eng::Point, position_Stand)
    ENG_PROPERTY(int, standDelay)
    ENG_PROPERTY_REF(eng::Point, position_Over)
    ENG_PROPERTY(float, m_rotation)
    ENG_PROPERTY(int, alpha_Now)
    ENG_PROPERTY(int, alpha_Target)
    ENG_PROPERTY(int, alpha_Direction)
    ENG_PROPERTY_RETAIN(eng::LabelBMFont*, clueLabelTTF)
    ENG_PROPERTY_RETAIN(eng::Sprite*, clueSprite)
    ENG_PROPERTY_RETAIN(eng::String*, gameFontSelect)
    ENG_PROPERTY(int, labelFontSize)
    ENG_PROPERTY(CLUE_TYPE_SHOW, typeShow)
    ENG_PROPERTY(int, clueDelay)
    ENG_PROPERTY_RETAIN(eng::String*, clueTextureStr)

public:
    // The font name for a font value.
    static std::string fontName(int font);

    // Resets the cue for a new state: inactive, faded to 0 or back at its start point, the
    // start delay of the delayed kinds restored, and the node updated from the fields.
    void intialClue();
    // m_width, m_height := the node's content size.
    void refresh();
    // One animation step; nothing while inactive or waiting out clueDelay.
    void update(float dt);
    // Places the node at position_Now with m_rotation and alpha_Now (only while active).
    void draw(float dt);

    // The three ways a seat decides a cue each frame. Shown: active, fading or flashing up to
    // full opacity. Faded out: fades to 0 and stays active. Switched off: gone at once.
    void show();
    void fadeOut();
    void switchOff();
    // A text cue's new text (label included).
    void changeText(const std::string& text);
    // A picture cue's new picture: the sprite frame `frameName` (its size refreshed).
    void changePicture(const std::string& frameName);
    // Whether the player sees the cue (shown, or still fading) where the point lies.
    bool isSeenAt(const eng::Point& point) const;

    // The cue's node (label or sprite, whichever typeShow says); null for an empty cue.
    eng::Node* node() const;
    void addToSuperNode(eng::Node* node);
    void addToSuperNode(eng::Node* node, int z);
    void addToSuperNode(eng::Node* node, int z, int tag);
    void removeFromSuperNode(eng::Node* node, bool cleanup);

    // The minimum-bet notice for one frame: the sign and the number `minBet` show while
    // `isShown` and frames are left, using one frame up; otherwise both vanish at once.
    // Both cues are then updated.
    static void minBetsNoticeUpdate(BJKClue* sign, BJKClue* number, bool isShown, int& framesLeft,
                                    int minBet, float dt);

private:
    void initFields(CLUE_ANIMATION_TYPE animation, bool active, const eng::Point& position,
                    int opacity, int rotation);
    // Copies opacity, rotation and position onto the node.
    void applyToNode();
    void moveStep();
    void fadeStep();
    void flashStep();
};
