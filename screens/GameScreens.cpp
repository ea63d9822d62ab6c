/*
 * Forwards registration to the popup and settings controllers, in that order.
 */
#include "screens/GameScreens.h"

#include "screens/PopupController.h"
#include "screens/SettingController.h"

void GameScreens::Register() {
    PopupController::Register();
    SettingController::Register();
}
