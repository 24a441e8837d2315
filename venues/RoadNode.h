#pragma once
// The road cars follow: a chain of nodes, each knowing where it leads. A node
// may hold the station cars stop at (a drive-thru window) or end the road,
// where cars leave the map. A node that branches hands its links out in turn,
// so successive cars take its branches one after the other.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

class Station;
class RoadNodeMover;
class RoadNode;

class RoadNodeLinks : public engine::Component {
    SS_COMPONENT(RoadNodeLinks)
  public:
    std::vector<RoadNode*> linkedNodes;
    int nodeIndex = 0;

    void Fields(engine::FieldVisitor& v) override;

    // Steps to the next link, wrapping round; false when there are none.
    bool NextNode();
    // Steps on and returns the link now chosen; null without links.
    RoadNode* GetNextNode();
};

class RoadNode : public engine::Component {
    SS_COMPONENT(RoadNode)
  public:
    float SpacingBot = 2;
    Station* location = nullptr;  // where cars stop at this node, or none
    bool NodeEnd = false;         // the last node: cars leave the map here

    void Fields(engine::FieldVisitor& v) override;

    // Where this node leads (through its links on the same object); null at a dead end.
    RoadNode* GetNextNode();
    // The mover stands on this node.
    bool CheckReachedNodeLocation(const RoadNodeMover& mover) const;
};
