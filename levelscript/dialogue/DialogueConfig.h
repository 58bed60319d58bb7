#pragma once

#include <string>
#include <vector>

#include "platform/core/math/Vector2.h"
#include "platform/data/Reflected.h"

namespace MainProject::ChatPart {

/// Who says a node's text: the other party of the chat or the player.
enum class NodeType { Caller = 0, User = 1 };

/// One message or reply of a conversation.
struct DialogueNodeData {
    std::string Guid;          ///< the node's identity, what links point at
    std::string DialogueText;  ///< the message or reply; empty sends nothing
    Engine::Vector2 Position;  ///< place in the graph editor only
    MainProject::ChatPart::NodeType NodeType = MainProject::ChatPart::NodeType::Caller;
    float Delay = 0;  ///< seconds of game time before the node is reached, >= 0

    template <class V>
    void VisitFields(V& visit) {
        visit("Guid", Guid);
        visit("DialogueText", DialogueText);
        visit("Position", Position);
        visit("NodeType", NodeType);
        visit("Delay", Delay);
    }
};

/// A directed edge of the conversation graph.
struct NodeLinkData {
    std::string BaseNodeGuid;
    std::string TargetNodeGuid;

    template <class V>
    void VisitFields(V& visit) {
        visit("BaseNodeGuid", BaseNodeGuid);
        visit("TargetNodeGuid", TargetNodeGuid);
    }
};

/// Authoring data of the graph editor; nothing reads it while playing.
struct ExposedProperty {
    std::string PropertyName = "New String";
    std::string PropertyValue = "New Value";

    template <class V>
    void VisitFields(V& visit) {
        visit("PropertyName", PropertyName);
        visit("PropertyValue", PropertyValue);
    }
};

/// A conversation as a graph of nodes; the base node of the first link is where it begins.
class DialogueConfig : public Engine::Asset {
public:
    std::vector<NodeLinkData> NodeLinks;              ///< in authored order
    std::vector<DialogueNodeData> DialogueNodeDatas;  ///< the nodes
    std::vector<ExposedProperty> ExposedProperties;   ///< editor data

    /// The links leaving the node, in authored order; none for an empty guid.
    std::vector<NodeLinkData> GetOutLinks(const std::string& guid) const;
    /// The first node whose guid is the link's target; null for no link or no such node.
    const DialogueNodeData* GetTargetNode(const NodeLinkData* link) const;
    /// The entry node's guid: the base of the first link; empty without links.
    std::string EntryGuid() const;

    template <class V>
    void VisitFields(V& visit) {
        visit("NodeLinks", NodeLinks);
        visit("DialogueNodeDatas", DialogueNodeDatas);
        visit("ExposedProperties", ExposedProperties);
    }
};

}  // namespace MainProject::ChatPart
