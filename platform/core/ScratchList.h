#pragma once

#include <utility>
#include <vector>

namespace Engine {

/// A list borrowed for the length of one call, for work that needs a temporary list every time it
/// runs (activating an object, firing events): the list comes back emptied but with its capacity, so
/// the next call allocates nothing. A call that runs again inside itself (a hook switching another
/// object on) borrows a second list. One thread only, as the frame loop.
template <class T>
class ScratchList {
public:
    ScratchList() : list(Borrow()) {}
    ~ScratchList() {
        list->clear();
        Spare().push_back(list);
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;

    std::vector<T>& operator*() { return *list; }
    std::vector<T>* operator->() { return list; }

private:
    // Never freed: the lists stay reachable for the process's life, and objects destroyed by other
    // static state at exit can still borrow one.
    static std::vector<std::vector<T>*>& Spare() {
        static auto* spare = new std::vector<std::vector<T>*>;
        return *spare;
    }
    static std::vector<T>* Borrow() {
        std::vector<std::vector<T>*>& spare = Spare();
        if (spare.empty()) {
            return new std::vector<T>;
        }
        std::vector<T>* taken = spare.back();
        spare.pop_back();
        return taken;
    }

    std::vector<T>* list;
};

}  // namespace Engine
