#include "Pack.h"

#include <cairo.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "BitmapFont.h"
#include "Catalogue.h"
#include "Packer.h"
#include "Synth.h"
#include "Writers.h"
#include "art/Art.h"

namespace assetgen {

namespace {

std::string rectText(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," +
           std::to_string(h) + "}}";
}

std::string sizeText(int w, int h) {
    return "{" + std::to_string(w) + "," + std::to_string(h) + "}";
}

std::string atlasPlist(const AtlasSpec& atlas, const std::vector<PackRect>& rects, int w, int h) {
    std::string o =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
    for (size_t i = 0; i < atlas.frames.size(); ++i) {
        const FrameSpec& f = atlas.frames[i];
        o += "        <key>" + f.name + "</key>\n        <dict>\n";
        o += "            <key>frame</key>\n            <string>" +
             rectText(rects[i].x, rects[i].y, f.width, f.height) + "</string>\n";
        o += "            <key>offset</key>\n            <string>{0,0}</string>\n";
        o += "            <key>rotated</key>\n            <false/>\n";
        o += "            <key>sourceColorRect</key>\n            <string>" +
             rectText(0, 0, f.width, f.height) + "</string>\n";
        o += "            <key>sourceSize</key>\n            <string>" +
             sizeText(f.width, f.height) + "</string>\n";
        o += "        </dict>\n";
    }
    o += "    </dict>\n    <key>metadata</key>\n    <dict>\n";
    o += "        <key>format</key>\n        <integer>2</integer>\n";
    o += "        <key>realTextureFileName</key>\n        <string>" + atlas.texture + "</string>\n";
    o += "        <key>size</key>\n        <string>" + sizeText(w, h) + "</string>\n";
    o += "        <key>textureFileName</key>\n        <string>" + atlas.texture + "</string>\n";
    o += "    </dict>\n</dict>\n</plist>\n";
    return o;
}

// Compressing the textures takes most of the tool's time, so it runs on a few worker threads
// while the main thread goes on drawing. Drawing itself stays on the main thread.
class Encoders {
public:
    explicit Encoders(size_t limit) : limit_(limit) {}
    ~Encoders() { finish(); }
    void add(std::function<bool()> job) {
        if (jobs_.size() >= limit_) waitOldest();
        jobs_.push_back(std::async(std::launch::async, std::move(job)));
    }
    bool finish() {
        while (!jobs_.empty()) waitOldest();
        return ok_;
    }

private:
    void waitOldest() {
        ok_ = jobs_.front().get() && ok_;
        jobs_.pop_front();
    }
    size_t limit_;
    std::deque<std::future<bool>> jobs_;
    bool ok_ = true;
};

// Takes over the surface.
void writeSurface(Encoders& encoders, const std::string& path, cairo_surface_t* s,
                  TextureFormat format) {
    encoders.add([path, s, format] {
        Bytes data;
        const bool ok =
            (format == TextureFormat::PvrCcz ? encodePvrCcz(s, data) : encodePng(s, data)) &&
            writeFile(path, data);
        cairo_surface_destroy(s);
        return ok;
    });
}

// The atlas's pictures at `scale` times the design size, each in its packed place scaled
// alike, so that the plist's rectangles (in design units) fit either texture.
cairo_surface_t* drawAtlas(const AtlasSpec& atlas, const std::vector<PackRect>& rects,
                           const PackResult& size, int scale) {
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width * scale, size.height * scale);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, scale, scale);
    for (size_t i = 0; i < atlas.frames.size(); ++i) {
        const FrameSpec& f = atlas.frames[i];
        cairo_save(cr);
        cairo_translate(cr, rects[i].x, rects[i].y);
        cairo_rectangle(cr, 0, 0, f.width, f.height);
        cairo_clip(cr);
        drawArt(cr, f.width, f.height, f.art);
        for (const ArtLayer& layer : f.layers) {
            int w = layer.width, h = layer.height;
            int nw = 0, nh = 0;
            if (layer.alignLeft && naturalSize(layer.art, nw, nh) && nw <= w && nh <= h) {
                w = nw;
                h = nh;
            }
            cairo_save(cr);
            cairo_translate(cr, layer.x, layer.centreY - h / 2);
            drawArt(cr, w, h, layer.art);
            cairo_restore(cr);
        }
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

// The plist, the texture at design size and, for a detailed atlas, the texture at twice the
// detail in kDetailedDir.
bool writeAtlas(Encoders& encoders, const std::string& dir, const AtlasSpec& atlas) {
    std::vector<PackRect> rects;
    for (const FrameSpec& f : atlas.frames) rects.push_back({f.width, f.height, 0, 0});
    const PackResult size = packRects(rects);
    writeSurface(encoders, dir + "/" + atlas.texture, drawAtlas(atlas, rects, size, 1),
                 atlas.format);
    if (atlas.detailed) {
        writeSurface(encoders, dir + "/" + kDetailedDir + atlas.texture,
                     drawAtlas(atlas, rects, size, 2), atlas.format);
    }
    return writeFile(dir + "/" + atlas.plist, atlasPlist(atlas, rects, size.width, size.height));
}

bool writeImageFile(const std::string& path, const ImageFileSpec& img, int scale) {
    const bool jpeg = img.file.size() > 4 && img.file.compare(img.file.size() - 4, 4, ".jpg") == 0;
    cairo_surface_t* s = cairo_image_surface_create(jpeg ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
                                                    img.width * scale, img.height * scale);
    cairo_t* cr = cairo_create(s);
    if (jpeg) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }
    cairo_scale(cr, scale, scale);
    drawArt(cr, img.width, img.height, img.art);
    cairo_destroy(cr);
    bool ok;
    if (jpeg) {
        ok = writeJpeg(path, s, 90);
    } else {
        Bytes data;
        ok = encodePng(s, data) && writeFile(path, data);
    }
    cairo_surface_destroy(s);
    return ok;
}

std::string layoutText(const LayoutSpec& l) {
    // The header line stays first; the atlases the file's frames come from follow as a
    // comment for whoever loads it.
    const size_t eol = l.text.find('\n');
    std::string note = "# atlases:";
    for (const std::string& a : l.atlases) note += " " + a;
    return l.text.substr(0, eol + 1) + note + "\n" + l.text.substr(eol + 1);
}

bool writeSheets(const std::string& sheetDir) {
    bool ok = true;
    for (const AtlasSpec& a : atlases()) {
        std::vector<SheetItem> items;
        for (const FrameSpec& f : a.frames) items.push_back({f.name, f.art, f.width, f.height});
        ok = makeParentDirs(sheetDir + "/x") &&
             writeContactSheet(sheetDir + "/" + a.plist.substr(0, a.plist.size() - 6) + ".png",
                               items) &&
             ok;
    }
    std::vector<SheetItem> files;
    for (const ImageFileSpec& f : imageFiles()) files.push_back({f.file, f.art, f.width, f.height});
    return writeContactSheet(sheetDir + "/files.png", files) && ok;
}

}  // namespace

bool buildPack(const std::string& outDir, const std::string& sheetDir) {
    bool ok = true;
    Encoders encoders(4);
    for (const AtlasSpec& a : atlases()) ok = writeAtlas(encoders, outDir, a) && ok;
    ok = writeFile(outDir + "/ResourcesMapping.plist", plistOfStrings(resourceMapping())) && ok;
    ok = writeFile(outDir + "/gameitemposition.plist", plistOfStrings(itemPositions())) && ok;
    // Each font at design size and at twice the detail, for dense screens.
    for (const FontSpec& f : fonts()) {
        for (int detail : {1, 2}) {
            BakedFont baked;
            const std::string file = fontFileAt(f, detail);
            ok = bakeFont(f, detail, baked) && writeFile(outDir + "/" + file, baked.fnt) &&
                 writeFile(outDir + "/" + file.substr(0, file.rfind('.')) + ".png", baked.png) &&
                 ok;
        }
    }
    for (const auto& s : sounds())
        ok = writeFile(outDir + "/" + s.second.file,
                       encodeWav(synthesize(s.second.kind), 1, kSampleRate)) &&
             ok;
    for (const LayoutSpec& l : layouts())
        ok = writeFile(outDir + "/" + l.file, layoutText(l)) && ok;
    for (const ImageFileSpec& img : imageFiles()) {
        ok = writeImageFile(outDir + "/" + img.file, img, 1) &&
             writeImageFile(outDir + "/" + kDetailedDir + img.file, img, 2) && ok;
    }
    if (!sheetDir.empty()) ok = writeSheets(sheetDir) && ok;
    return encoders.finish() && ok;
}

}  // namespace assetgen
