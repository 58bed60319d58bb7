/*
 * Numbers vote tokens from one atomic counter, so tokens made concurrently still differ.
 */
#include "frame/values/TokenOwner.h"

#include <atomic>

namespace Shared {

namespace {
std::atomic<uint64_t> nextVoteTokenId{1};
}

VoteToken::VoteToken() : id(nextVoteTokenId.fetch_add(1, std::memory_order_relaxed)) {}

}  // namespace Shared
