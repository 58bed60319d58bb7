// Anchor of the game library while its subsystems are still being written.
namespace MainProject {
int GameLibraryVersion() { return 1; }
}  // namespace MainProject
