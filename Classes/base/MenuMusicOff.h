#pragma once
// Marks a screen in front of which the menu music stays off when the game comes back from the
// background: the broke layer and the training pop-ups derive from it (the table is known to
// the application by its class).
class MenuMusicOff {
public:
    virtual ~MenuMusicOff() = default;
};
