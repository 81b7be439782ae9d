// Benchmark baseline, not part of the build: polycount writing every answer
// with endl, one flush per line.

#include <cstdint>
#include <iostream>

int main()
{
    std::int32_t num = 0;
    if (!(std::cin >> num)) {
        return 0;
    }
    while (num >= 0) {
        std::uint64_t answer = static_cast<std::uint64_t>(num);
        answer *= static_cast<std::uint64_t>(num) + 1;
        answer >>= 1;
        answer += 1;
        std::cout << answer << std::endl;
        if (!(std::cin >> num)) {
            break;
        }
    }
    return 0;
}
