#pragma once
// A bezier path placed in a scene: the path is authored in the object's local space and
// answered in world space (its control points taken through the object's transform, so moving,
// turning or scaling the object carries the whole curve and its length along).
#include "platform/bezier/BezierPath.h"
#include "platform/engine/Component.h"

namespace Engine {

class BezierPathComponent : public Component {
public:
    void SetPath(BezierPath localPath);
    const BezierPath& localPath() const { return m_Local; }
    // The path in world space, rebuilt when the transform has moved since the last read.
    const BezierPath& path() const;

    bool isClosed() const { return m_Local.isClosed(); }
    float length() const { return path().length(); }
    Vector3 GetPointAtDistance(float d, EndOfPathInstruction end = EndOfPathInstruction::Loop) const {
        return path().GetPointAtDistance(d, end);
    }
    Vector3 GetDirectionAtDistance(float d, EndOfPathInstruction end = EndOfPathInstruction::Loop) const {
        return path().GetDirectionAtDistance(d, end);
    }
    Vector3 GetPointAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const {
        return path().GetPointAtTime(t, end);
    }
    Vector3 GetDirection(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const {
        return path().GetDirection(t, end);
    }

private:
    BezierPath m_Local;
    mutable BezierPath m_World;
    mutable bool m_WorldValid = false;
    mutable Vector3 m_Frame[3];  // the transform's images of the origin and the x and y units
};

}  // namespace Engine
