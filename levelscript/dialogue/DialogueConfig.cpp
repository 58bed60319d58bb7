/*
 * Answers the questions needed to walk a conversation: the entry guid gives the links leaving it,
 * a link gives its target node, and that node's guid gives the next links.
 */
#include "levelscript/dialogue/DialogueConfig.h"

#include "platform/data/TypeRegistry.h"

namespace MainProject::ChatPart {

TOWNHOLD_REFLECTED(DialogueConfig);

std::vector<NodeLinkData> DialogueConfig::GetOutLinks(const std::string& guid) const {
    std::vector<NodeLinkData> links;
    // Without this check an empty guid would match links whose base was left empty.
    if (guid.empty()) {
        return links;
    }
    for (const NodeLinkData& link : NodeLinks) {
        if (link.BaseNodeGuid == guid) {
            links.push_back(link);
        }
    }
    return links;
}

const DialogueNodeData* DialogueConfig::GetTargetNode(const NodeLinkData* link) const {
    if (link == nullptr) {
        return nullptr;
    }
    for (const DialogueNodeData& node : DialogueNodeDatas) {
        if (node.Guid == link->TargetNodeGuid) {
            // Points into DialogueNodeDatas, so it holds only until that list changes.
            return &node;
        }
    }
    return nullptr;
}

std::string DialogueConfig::EntryGuid() const {
    return NodeLinks.empty() ? std::string() : NodeLinks.front().BaseNodeGuid;
}

}  // namespace MainProject::ChatPart
