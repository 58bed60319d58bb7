#pragma once

#include <string>
#include <vector>

namespace Engine {

/// Opens web pages in the player's browser. Only http and https addresses are opened, and only when the
/// game runs with a window; headless runs just record the request.
class WebPage {
public:
    /// False (with one error line) for an address that is not a plain http or https one.
    static bool Open(const std::string& address);
    static void SetBrowserAllowed(bool allowed);
    /// Every address accepted so far, in order.
    static const std::vector<std::string>& Opened();
    static void ResetForTests();
};

}  // namespace Engine
