// Counts a PNG's pixels inside colour boxes, for the app's screenshot checks:
//   screenshot-colours FILE R0-R1,G0-G1,B0-B1 ...
// prints one line "<count> <box>" per box; exits 1 when the file cannot be read
// and 2 on a malformed box.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace {

struct Box {
    int lo[3];
    int hi[3];
};

bool ParseBox(const std::string& text, Box& box) {
    return std::sscanf(text.c_str(), "%d-%d,%d-%d,%d-%d", &box.lo[0], &box.hi[0], &box.lo[1], &box.hi[1], &box.lo[2],
                       &box.hi[2]) == 6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: screenshot-colours FILE R0-R1,G0-G1,B0-B1 ...\n");
        return 2;
    }
    std::vector<Box> boxes;
    for (int i = 2; i < argc; ++i) {
        Box box{};
        if (!ParseBox(argv[i], box)) {
            std::fprintf(stderr, "screenshot-colours: '%s' is not a colour box like 0-80,150-255,0-80\n", argv[i]);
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
        for (std::size_t p = 0; p + 3 < image.rgba.size(); p += 4) {
            bool inside = true;
            for (int c = 0; c < 3; ++c) {
                const int v = image.rgba[p + static_cast<std::size_t>(c)];
                inside = inside && v >= box.lo[c] && v <= box.hi[c];
            }
            count += inside ? 1 : 0;
        }
        std::printf("%lld %s\n", count, argv[b + 2]);
    }
    return 0;
}
