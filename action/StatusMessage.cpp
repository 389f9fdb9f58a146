/*
 * Ticker text: init starts it at x 70, moving left one unit per step, and logs the text; update
 * keeps it until the whole text has passed x -70.
 */
#include "action/StatusMessage.h"

#include "action/ParticleInfo.h"
#include "action/ParticleLooks.h"
#include "foundation/Trace.h"
#include "render/GLBitmapFont.h"

StatusMessage::StatusMessage() : ParticleType("StatusMessage", true)
{
    font = ParticleLooks::findFont();
}

void StatusMessage::init(ParticleInfo* p)
{
    p->velocity.x = -1.0f;
    // The end of the ticker is measured at scale 0.1 whatever the template's.
    p->extra.x = font ? font->GetWidth(p->text.c_str(), 0.1f) : 0.0f;
    p->position.x = 70.0f;
    Trace::Log(LOG_INFO) << "StatusMsg = [" << p->text << "] " << std::endl;
    p->tod = -1.0f;
    updatePrevs(p);
}

bool StatusMessage::update(ParticleInfo* p)
{
    updatePrevs(p);
    p->position.x += p->velocity.x;
    // Example: a text 20 wide at scale 0.1 is kept until x drops below -90, which is 160 steps
    // from 70.
    return p->position.x >= -(p->extra.x + 70.0f);
}

void StatusMessage::draw(ParticleInfo* p)
{
    ParticleInfo at;
    interpolate(p, at);
    // Not billboarded, and always drawn at alpha 0.8.
    ParticleLooks::drawText(font, p->text, at, false, p->extra.y, p->extra.z, p->color.x,
                            p->color.y, p->color.z, 0.8f);
}
