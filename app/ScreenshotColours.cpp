// Counts a PNG's pixels inside colour boxes, for the app's screenshot checks:
//   screenshot-colours FILE R0-R1,G0-G1,B0-B1[@X0-X1,Y0-Y1] ...
// prints one line "<count> <box>" per box; exits 1 when the file cannot be read
// and 2 on a malformed box. A box with an area after "@" counts only the
// pixels of that rectangle: columns X0 to X1 and rows Y0 to Y1, both ends
// included, rows counted from the top of the picture as a viewer shows it.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace {

struct Box {
    int lo[3];
    int hi[3];
    int x0 = 0, x1 = INT_MAX, y0 = 0, y1 = INT_MAX;
};

bool ParseBox(const std::string& text, Box& box) {
    const std::size_t at = text.find('@');
    const std::string colours = text.substr(0, at);
    char end = 0;
    if (std::sscanf(colours.c_str(), "%d-%d,%d-%d,%d-%d%c", &box.lo[0], &box.hi[0], &box.lo[1], &box.hi[1], &box.lo[2],
                    &box.hi[2], &end) != 6) {
        return false;
    }
    if (at == std::string::npos) return true;
    const std::string area = text.substr(at + 1);
    if (std::sscanf(area.c_str(), "%d-%d,%d-%d%c", &box.x0, &box.x1, &box.y0, &box.y1, &end) != 4) return false;
    return box.x0 >= 0 && box.y0 >= 0 && box.x0 <= box.x1 && box.y0 <= box.y1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: screenshot-colours FILE R0-R1,G0-G1,B0-B1[@X0-X1,Y0-Y1] ...\n");
        return 2;
    }
    std::vector<Box> boxes;
    for (int i = 2; i < argc; ++i) {
        Box box{};
        if (!ParseBox(argv[i], box)) {
            std::fprintf(stderr,
                         "screenshot-colours: '%s' is not a colour box like 0-80,150-255,0-80 or "
                         "0-80,150-255,0-80@0-99,20-39\n",
                         argv[i]);
            return 2;
        }
        boxes.push_back(box);
    }
    Engine::ImageData image;
    std::string error;
    if (!Engine::LoadImageFile(argv[1], image, error)) {
        std::fprintf(stderr, "screenshot-colours: %s\n", error.c_str());
        return 1;
    }
    for (int b = 0; b < static_cast<int>(boxes.size()); ++b) {
        const Box& box = boxes[static_cast<std::size_t>(b)];
        long long count = 0;
        // The image's rows run from the bottom; the area's from the top.
        const int x1 = std::min(box.x1, image.width - 1);
        const int y1 = std::min(box.y1, image.height - 1);
        for (int y = box.y0; y <= y1; ++y) {
            const std::size_t row = static_cast<std::size_t>(image.height - 1 - y) * static_cast<std::size_t>(image.width);
            for (int x = box.x0; x <= x1; ++x) {
                const std::size_t p = (row + static_cast<std::size_t>(x)) * 4;
                if (p + 3 >= image.rgba.size()) continue;
                bool inside = true;
                for (int c = 0; c < 3; ++c) {
                    const int v = image.rgba[p + static_cast<std::size_t>(c)];
                    inside = inside && v >= box.lo[c] && v <= box.hi[c];
                }
                count += inside ? 1 : 0;
            }
        }
        std::printf("%lld %s\n", count, argv[b + 2]);
    }
    return 0;
}
