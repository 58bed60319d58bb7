/*
 * Issues ids from a file-local counter without locking, so calls must not overlap across threads.
 */
#include "frame/ids/IProxyId.h"

namespace MainProject {
namespace {

int nextProxyId = 1;

}  // namespace

int IProxyId::GetNext() {
    return nextProxyId++;
}

}  // namespace MainProject
