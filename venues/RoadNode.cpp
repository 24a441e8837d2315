/*
 * Links road nodes into a path: a node asks the links on its own object for the next node, and
 * those keep the turn.
 */
#include "venues/RoadNode.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "venues/RoadNodeMover.h"

void RoadNodeLinks::Fields(engine::FieldVisitor& v) {
    v("linkedNodes", linkedNodes);
    v("nodeIndex", nodeIndex);
}

bool RoadNodeLinks::NextNode() {
    if (linkedNodes.empty()) return false;
    // Steps before the link is read: with three links and an index of 0, cars get 1, 2, then 0. An
    // index out of range goes back to 0.
    ++nodeIndex;
    if (nodeIndex >= static_cast<int>(linkedNodes.size()) || nodeIndex < 0) nodeIndex = 0;
    return true;
}

RoadNode* RoadNodeLinks::GetNextNode() {
    if (!NextNode()) return nullptr;
    return linkedNodes[static_cast<size_t>(nodeIndex)];
}

void RoadNode::Fields(engine::FieldVisitor& v) {
    v("SpacingBot", SpacingBot);
    v("location", location);
    v("NodeEnd", NodeEnd);
}

RoadNode* RoadNode::GetNextNode() {
    RoadNodeLinks* links = gameObject()->GetComponent<RoadNodeLinks>();
    return links ? links->GetNextNode() : nullptr;
}

bool RoadNode::CheckReachedNodeLocation(const RoadNodeMover& mover) const {
    return RoadNodeMover::SamePlace(mover.transform().position(), transform().position());
}
