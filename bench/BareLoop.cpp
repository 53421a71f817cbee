// The floor for batch conversion: read a line, strtod, multiply, printf.
// Reads value texts on standard input and prints miles in kilometres.

#include <cstdio>
#include <cstdlib>

int main() {
    char line[512];
    while (std::fgets(line, sizeof line, stdin)) {
        std::printf("%.15g Kilometers\n", std::strtod(line, nullptr) * 1.609344);
    }
    return 0;
}
