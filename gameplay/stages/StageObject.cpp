/*
 * Places a part from its stored record, transform first, so the set-up component already finds it
 * in position.
 */
#include "gameplay/stages/StageObject.h"

#include "gameplay/stages/IStageSetupObject.h"

void StageObject::Setup(const StageObjectData& data) {
    Engine::Transform* t = transform();
    t->SetLocalPosition(data.localPosition);
    t->SetLocalEulerAngles(data.localEulerAngle);
    t->SetLocalScale(data.localScale);
    instanceId = data.instanceID;
    for (const auto& c : gameObject()->components())
        if (auto* setup = dynamic_cast<IStageSetupObject*>(c.get())) {
            setup->Setup(data.data);
            // Only the first set-up component receives the text; later ones are skipped.
            break;
        }
}
