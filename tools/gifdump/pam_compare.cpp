// pam_compare OURS.pam THEIRS.rgba
// Compares an RGBA PAM written by gifdump with raw 8-bit RGBA of the same size from another decoder. Pixels are
// equal when all four channels match or both are fully transparent. Prints the first differences; exit 0 when
// equal, 1 when not, 2 on unreadable input.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> ReadAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Our own PAM header only: P7 with WIDTH, HEIGHT, DEPTH 4, MAXVAL 255.
bool ParsePam(const std::vector<unsigned char>& file, long& width, long& height, size_t& dataStart) {
    const std::string text(file.begin(), file.end());
    const size_t end = text.find("ENDHDR\n");
    if (text.rfind("P7\n", 0) != 0 || end == std::string::npos) return false;
    std::istringstream header(text.substr(3, end - 3));
    std::string key;
    long value, depth = 0, maxval = 0;
    width = height = 0;
    while (header >> key) {
        if (key == "TUPLTYPE") {
            header >> key;
            continue;
        }
        header >> value;
        if (key == "WIDTH") width = value;
        if (key == "HEIGHT") height = value;
        if (key == "DEPTH") depth = value;
        if (key == "MAXVAL") maxval = value;
    }
    dataStart = end + 7;
    return depth == 4 && maxval == 255 && width > 0 && height > 0 &&
           file.size() - dataStart == static_cast<size_t>(width * height * 4);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pam_compare OURS.pam THEIRS.rgba\n");
        return 2;
    }
    const auto ours = ReadAll(argv[1]);
    const auto theirs = ReadAll(argv[2]);
    long width, height;
    size_t start;
    if (!ParsePam(ours, width, height, start)) {
        std::fprintf(stderr, "%s: not an RGBA PAM\n", argv[1]);
        return 2;
    }
    if (theirs.size() != static_cast<size_t>(width * height * 4)) {
        std::fprintf(stderr, "%s: %zu bytes, expected %ld x %ld x 4\n", argv[2], theirs.size(), width, height);
        return 1;
    }
    long differences = 0;
    for (long i = 0; i < width * height; ++i) {
        const unsigned char* a = &ours[start + 4 * i];
        const unsigned char* b = &theirs[4 * i];
        const bool same = (a[3] == 0 && b[3] == 0) || (a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3]);
        if (same) continue;
        if (++differences <= 5) {
            std::fprintf(stderr, "  (%ld, %ld): ours %02x%02x%02x/%02x, theirs %02x%02x%02x/%02x\n", i % width,
                         i / width, a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3]);
        }
    }
    if (differences) std::fprintf(stderr, "%s: %ld of %ld pixels differ\n", argv[1], differences, width * height);
    return differences ? 1 : 0;
}
