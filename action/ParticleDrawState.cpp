/*
 * Tracks the GL state of the particle pass so that each change reaches the driver only when it
 * differs from what is already set. The statics record whether a pass is open, whether a GL_QUADS
 * primitive is open, the known value of three caps, and the bound texture id. need and bind close
 * an open primitive before changing anything, because state may not change between glBegin and
 * glEnd. sprite either draws alone with its own setup and restore, or adds four transformed
 * corners to the shared primitive.
 */
#include "action/ParticleDrawState.h"

#include <cmath>

#include "foundation/Singleton.h"
#include "render/GLBitmapCollection.h"
#include "render/GLTexture.h"
#include "shell/platform/Camera.h"

bool ParticleDrawState::cached = true;
bool ParticleDrawState::open = false;
bool ParticleDrawState::primitive = false;
// -1 never equals 0 or 1, so the first need of a pass sets every cap.
signed char ParticleDrawState::caps[3] = {-1, -1, -1};
bool ParticleDrawState::bound = false;
GLuint ParticleDrawState::boundId = 0;

static const GLenum CAPS[3] = {GL_TEXTURE_2D, GL_LIGHTING, GL_DEPTH_TEST};

void ParticleDrawState::begin()
{
    // With cached false the pass stays closed: need and bind then do nothing, and sprite takes its
    // standalone path.
    open = cached;
    primitive = false;
    // State left by drawing outside the pass is not tracked, so every pass starts with all of it
    // unknown.
    caps[0] = caps[1] = caps[2] = -1;
    bound = false;
}

void ParticleDrawState::end()
{
    if (!open) {
        return;
    }
    // A primitive is opened only after need(true, false, false), so switching texturing off here
    // also closes that primitive.
    modelState();
    open = false;
}

void ParticleDrawState::flush()
{
    if (primitive) {
        glEnd();
        primitive = false;
    }
}

void ParticleDrawState::need(bool texturing, bool lighting, bool depthTest)
{
    if (!open) {
        return;
    }
    const bool want[3] = {texturing, lighting, depthTest};
    for (int i = 0; i < 3; i++) {
        if (caps[i] != static_cast<signed char>(want[i])) {
            // glEnable and glDisable are invalid inside glBegin/glEnd, so any open sprite quads
            // are ended first.
            flush();
            if (want[i]) {
                glEnable(CAPS[i]);
            } else {
                glDisable(CAPS[i]);
            }
            caps[i] = want[i];
        }
    }
}

void ParticleDrawState::bind(GLTexture* texture)
{
    // bound is false after begin, so the first bind of each pass always reaches GL.
    if (!open || (bound && boundId == texture->id)) {
        return;
    }
    // Binding a texture is invalid inside a primitive as well.
    flush();
    texture->bind();
    bound = true;
    boundId = texture->id;
}

namespace {

// The 3x3 rotation of glRotatef about one axis, with its sine and cosine
// taken in double precision as the driver does.
struct Turn
{
    float m[3][3];
};

Turn turnAbout(float degrees, int axis)
{
    const double radians = degrees * M_PI / 180.0;
    const float s = static_cast<float>(std::sin(radians));
    const float c = static_cast<float>(std::cos(radians));
    Turn t = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    // a and b are the other two axes in cyclic order. For axis 1 (y), a is 2 and b is 0, giving
    // m[0][2] = s and m[2][0] = -s, the usual rotation about y.
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    t.m[a][a] = c;
    t.m[a][b] = -s;
    t.m[b][a] = s;
    t.m[b][b] = c;
    return t;
}

Turn times(const Turn& l, const Turn& r)
{
    Turn out;
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 3; j++) {
            // The row-by-column product: the result applies r to a vector first, then l.
            out.m[i][j] = l.m[i][0] * r.m[0][j] + l.m[i][1] * r.m[1][j] + l.m[i][2] * r.m[2][j];
        }
    }
    return out;
}

}  // namespace

void ParticleDrawState::sprite(GLBitmapCollection* sheet, unsigned index, float x, float y, float z,
                               float scale, float angle, const float rgba[4], bool centred)
{
    Camera* camera = Singleton<Camera>::instance();
    // Outside a pass the sprite sets its own caps and matrix, then restores texturing off and
    // lighting and the depth test on.
    if (!open) {
        glEnable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glPushMatrix();
        glTranslatef(x, y, z);
        camera->billboard();
        if (angle != 0.0f) {
            glRotatef(angle, 0, 0, 1);
        }
        glColor4fv(rgba);
        sheet->texture->bind();
        if (centred) {
            sheet->DrawC(index, 0, 0, scale, scale, 0);
        } else {
            sheet->Draw(index, 0, 0, scale, scale, 0);
        }
        glPopMatrix();
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        return;
    }
    // An index past the sheet's entries draws nothing here.
    if (index >= sheet->count) {
        return;
    }
    GLBitmapCollection::Corner c[4];
    if (centred) {
        GLBitmapCollection::quadOfC(sheet->entry[index], sheet->sheetWidth, 0, 0, scale, scale, c);
    } else {
        GLBitmapCollection::quadOf(sheet->entry[index], sheet->sheetWidth, 0, 0, scale, scale, c);
    }
    need(true, false, false);
    bind(sheet->texture);
    // Consecutive sprites share one GL_QUADS, and every four vertices form a separate quad.
    if (!primitive) {
        glBegin(GL_QUADS);
        primitive = true;
    }
    // glColor is allowed inside glBegin/glEnd, so a colour change needs no flush.
    glColor4fv(rgba);
    // With no camera turn and no angle, the quad lies flat at depth z, so its corners are only
    // offset.
    if (camera->yaw == 0.0f && camera->pitch == 0.0f && angle == 0.0f) {
        for (const GLBitmapCollection::Corner& k : c) {
            glTexCoord2f(k.u, k.t);
            glVertex3f(x + k.x, y + k.y, z);
        }
        return;
    }
    // A corner turns by angle about z first, then by the pitch about x, then by the yaw about y.
    Turn r =
        times(times(turnAbout(camera->yaw, 1), turnAbout(camera->pitch, 0)), turnAbout(angle, 2));
    for (const GLBitmapCollection::Corner& k : c) {
        glTexCoord2f(k.u, k.t);
        // Corner z is 0, so only the first two columns of the rotation are used.
        glVertex3f(x + r.m[0][0] * k.x + r.m[0][1] * k.y, y + r.m[1][0] * k.x + r.m[1][1] * k.y,
                   z + r.m[2][0] * k.x + r.m[2][1] * k.y);
    }
}
