/*
 * Passes the command line to CDataTool and returns its exit code.
 */
#include "CDataTool.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return vantarrows::data::CDataTool(std::cout, std::cerr).Run(args);
}
