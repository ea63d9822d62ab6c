/*
 * Turns the host's background camera on again when this component is destroyed.
 */
#include "framework/screens/CameraDestroyer.h"

#include "framework/screens/Manager.h"
#include "framework/screens/ManagerObject.h"

namespace Zarn::View {

void CameraDestroyer::OnDestroy() {
    // Without this test Manager::Object() would set the manager up anew during teardown.
    if (!Manager::IsInitialized()) return;
    if (ManagerObject* host = Manager::Object()) host->ActivateBackgroundCamera(true);
}

}  // namespace Zarn::View
