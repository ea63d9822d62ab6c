/*
 * Enables the praise renderer for 0.8 seconds after a change of count or sprite, so a new count
 * restarts the time even when the picture repeats.
 */
#include "gameplay/gamescreen/PraiseFlash.h"

#include "gameplay/lines/PraiseDisplay.h"
#include "platform/render/SpriteRenderer.h"

using namespace Engine;

void PraiseFlash::Update() {
    SpriteRenderer* r = display.get();
    PraiseDisplay* p = praise.get();
    if (!r || !p) return;
    if (p->count != m_Count || r->sprite != m_Last) {
        m_Count = p->count;
        m_Last = r->sprite;
        m_Left = 0.8f;
    }
    m_Left -= Time::deltaTime();
    r->SetEnabled(m_Left > 0);
}
