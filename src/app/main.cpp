#include <iostream>

#include "app/headless.h"
#include "app/options.h"

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::cerr << "cargovane: " << error << '\n';
        return 2;
    }
    if (options.help) {
        std::cout << helpText();
        return 0;
    }
    // Until the window lands every run is headless.
    return runHeadless(options);
}
