#pragma once

namespace Engine {

/// The whole `townhold` program: reads the command line, starts the engine, loads the "Init" scene
/// and runs frames until the asked-for count or a quit request. Returns the process exit code:
/// 0 for a finished run, 1 when the run cannot be done (no window in this build, report not
/// written), 2 for a bad command line.
int RunTownhold(int argc, char** argv);

}  // namespace Engine
