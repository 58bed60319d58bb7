/*
 * Checks an address, records it in one process-wide state and, once a browser is allowed, hands it
 * to the desktop's opener. Rejected addresses are logged but not recorded, so the list holds
 * accepted requests in call order, including one whose opener then failed to start.
 */
#include "platform/web/WebPage.h"

#include <spawn.h>
#include <sys/wait.h>

#include "platform/core/Log.h"

extern char** environ;

namespace Engine {
namespace {

struct WebState {
    bool browserAllowed = false;
    std::vector<std::string> opened;
};

WebState& State() {
    static WebState state;
    return state;
}

bool IsWebAddress(const std::string& address) {
    const bool scheme = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
    for (const char c : address) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) {
            return false;
        }
    }
    return scheme && address.find("://") + 3 < address.size();
}

}  // namespace

bool WebPage::Open(const std::string& address) {
    if (!IsWebAddress(address)) {
        Log::Error("[WebPage] Not opened, not an http or https address: " + address);
        return false;
    }
    WebState& state = State();
    state.opened.push_back(address);
    if (!state.browserAllowed) {
        return true;
    }
    // The address goes to the opener as one argument, never through a shell.
    char opener[] = "xdg-open";
    std::string argument = address;
    char* argv[] = {opener, argument.data(), nullptr};
    pid_t child = 0;
    // The error number is the return value itself, so nonzero means nothing was started.
    if (posix_spawnp(&child, opener, nullptr, nullptr, argv, environ) != 0) {
        Log::Error("[WebPage] Could not start the browser for " + address);
        return false;
    }
    return true;
}

void WebPage::SetBrowserAllowed(bool allowed) {
    State().browserAllowed = allowed;
}

const std::vector<std::string>& WebPage::Opened() {
    return State().opened;
}

void WebPage::ResetForTests() {
    State() = WebState{};
}

}  // namespace Engine
