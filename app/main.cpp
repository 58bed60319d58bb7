/*
 * Passes the command line to the engine and returns its exit code.
 */
#include "platform/runner/Runner.h"

int main(int argc, char** argv) {
    return Engine::RunTownhold(argc, argv);
}
