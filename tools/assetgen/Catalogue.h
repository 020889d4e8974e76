#pragma once
// Everything the asset pack holds, as data: atlases and their frames, the two lookup tables,
// fonts, sounds, layouts and loose image files. The writers turn this into files; the
// catalogue test reads the files back against it.
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

// A picture drawn over a frame's own art, e.g. a line of text on a panel, in the box
// (x, centreY - height / 2, width, height) of the frame's pixels (y down). A left-aligned
// layer shrinks the box to the art's natural size when that fits, so text starts at x.
struct ArtLayer {
    std::string art;
    int x = 0;
    int centreY = 0;
    int width = 0;
    int height = 0;
    bool alignLeft = false;
};

// One picture of an atlas: its frame name and what to draw in it.
struct FrameSpec {
    std::string name;
    std::string art;
    int width = 0;
    int height = 0;
    std::vector<ArtLayer> layers = {};
};

enum class TextureFormat { Png, PvrCcz };

struct AtlasSpec {
    std::string plist;    // e.g. "cards.plist"
    std::string texture;  // file beside the plist, e.g. "cards.pvr.ccz"
    TextureFormat format = TextureFormat::Png;
    std::vector<FrameSpec> frames;
    // Drawn at twice the detail too. Pictures that only flash by in motion stay at design size:
    // dense screens stretch them, and the pack stays small.
    bool detailed = true;
};

// A bitmap font drawn from a DejaVu face.
struct FontSpec {
    std::string file;  // "BRUSHSCI15.fnt"; its page is the same name with ".png"
    std::string face;  // cairo toy face family
    bool bold = false;
    bool italic = false;
    int size = 0;  // pixel size
};

enum class SoundKind {
    Music,
    Click,
    Fanfare,
    ChipBack,
    ChipDown,
    ChipDownAll,
    ChipWin,
    Deal,
    Hit,
    Split,
    Shuffle
};

struct SoundSpec {
    std::string file;  // relative to the pack root
    SoundKind kind;
};

// A layout file and the names its owner binds, kept to check the written file.
struct LayoutMember {
    std::string name;
    std::string nodeType;  // the node type the member must have
};

struct LayoutSpec {
    std::string file;       // "ccb/mainScene.ccbi"
    std::string rootClass;  // loader class name of the root
    std::vector<LayoutMember> members;
    std::vector<std::string> selectors;
    std::vector<std::string> atlases;  // atlases whose frames the file names
    std::string text;                  // the file's contents
};

// A picture written as its own file (not in an atlas).
struct ImageFileSpec {
    std::string file;  // ".png" or ".jpg"
    std::string art;
    int width = 0;
    int height = 0;
};

// Map markers of casinos 1..7 in design units; name plates sit below them, the pot above.
inline constexpr int kMapMarkers[7][2] = {{110, 120}, {270, 190}, {150, 300}, {330, 380},
                                          {470, 280}, {610, 370}, {700, 210}};

using KeyValue = std::pair<std::string, std::string>;

const std::vector<AtlasSpec>& atlases();
const std::vector<FontSpec>& fonts();
const std::vector<KeyValue>& fontKeys();                         // resource key -> ".fnt" file
const std::vector<std::pair<std::string, SoundSpec>>& sounds();  // resource key -> sound
const std::vector<LayoutSpec>& layouts();
const std::vector<ImageFileSpec>& imageFiles();

// The contents of "ResourcesMapping.plist": every frame name maps to itself, font keys to
// their files, sound keys to their files.
std::vector<KeyValue> resourceMapping();
// The contents of "gameitemposition.plist".
const std::vector<KeyValue>& itemPositions();

// The keys the game names, kept apart from the tables above so that a test can check the
// tables hold every one of them.
const std::vector<std::string>& requiredResourceKeys();
const std::vector<std::string>& requiredPositionKeys();
const std::vector<std::string>& requiredAtlases();
const std::vector<std::string>& requiredFontFiles();

// Badge frames in badge order 1..31: popup frame and achievements-screen frame.
const std::vector<std::pair<std::string, std::string>>& badgeFrames();
// What each badge is for, in badge order, as the achievements pages print it.
const std::vector<std::string>& badgeTexts();
// The y of each badge row on its page, in badge order. The row places its picture at its own
// y again, so the picture shows at twice this value on the page.
const std::vector<int>& achievementRowY();
// Badges per achievements page, pages 1..4.
inline constexpr int kBadgesPerPage[4] = {8, 10, 6, 7};
// Height of the achievements screen's title mask over the top of the pages.
inline constexpr int kAchievementMaskHeight = 60;
// Badge pictures: in the win-shine popup, and in an achievements row.
inline constexpr int kPopupBadgeSide = 120;
inline constexpr int kScreenBadgeSide = 36;

}  // namespace assetgen
