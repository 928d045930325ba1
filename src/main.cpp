#include <cstdio>

int main() {
    std::puts("Brakk");
    return 0;
}
