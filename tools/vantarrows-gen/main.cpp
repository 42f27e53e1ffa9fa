/*
 * Passes the command-line arguments and the environment to CGenerator and returns its result as
 * exit status.
 */
#include "CGenerator.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    using vantarrows::gen::CGenerator;
    return CGenerator(std::cout, std::cerr).Main(args, vantarrows::gen::ProcessEnvironment());
}
