/*
 * Wraps the fixed-function OpenGL entry points the game uses, under their own names, so that calls
 * made by the linked code land here first. Each wrapper looks up the driver's function once and
 * keeps it in a static local. It bumps the matching field of counts for the five counted kinds and
 * appends a Call to recorded while recording is set, then forwards the call unchanged. record()
 * turns recording on around a drawing callback and returns the list. onChangeOnly() rewrites that
 * list, and replay() issues it through the driver's pointers directly, so a replay is neither
 * counted nor recorded.
 */
#pragma once

// Counts, records and replays the OpenGL calls of the program. The
// functions below take the place of libGL's for the code linked into the
// benchmark that includes this header (exactly one may), and hand each
// call on to the driver's own function. A recorded frame can be replayed
// "state set only on change": enables, disables and binds that change
// nothing are left out, and a primitive that follows one of the same
// independent kind (quads, triangles, lines, points) with nothing but
// colours and texture coordinates between them joins it.
#include <dlfcn.h>

#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace gltrace {

// Running totals since the program started, never reset here; callers snapshot them before and
// after a loop and take the difference. Calls made by replay() do not reach these totals.
struct Counts
{
    // begins counts glBegin only (glEnd is not counted); lists counts glCallList.
    uint64_t enables = 0, disables = 0, binds = 0, begins = 0, lists = 0;
};

// clang-format off
enum Op : uint8_t {
    // One value per wrapped driver function. The vector forms glColor4fv, glColor3fv and
    // glVertex3fv go through the scalar wrappers and are stored as those ops; glNormal3fv is
    // stored as Normal3f. Every value needs a case in replay().
    Enable, Disable, BindTexture, Begin, End, CallList, Color4f, Color3f, Vertex2f, Vertex3f,
    TexCoord2f, Normal3f, Translatef, Rotatef, Scalef, PushMatrix, PopMatrix, MatrixMode,
    LoadIdentity, Frustum, Ortho, Lightfv, LightModeli, Materialfv, Materialf, ShadeModel,
    BlendFunc, Clear, ClearColor, LineWidth, PointSize, MultMatrixf, Viewport, TexEnvf,
    TexParameteri,
};
// clang-format on

struct Call
{
    Op op;
    // Up to three enum or integer arguments; unused slots stay 0.
    GLenum e[3];
    // Scalar float arguments are widened to double, which is exact, so replay narrows them back to
    // the same floats.
    double d[6];           // numbers (frustum and ortho take doubles)
    // A copy of the array's contents, taken at call time, so later changes to the caller's buffer
    // do not alter the record.
    std::vector<float> v;  // arrays (light, material, matrix)
};

// Inline variables: every translation unit that sees them shares one object.
inline Counts counts;
// Set only by record(), and only for the length of its draw callback.
inline bool recording = false;
// Filled while recording; record() clears it first and then moves it out.
inline std::vector<Call> recorded;

// The driver's function of that name.
template <class F>
F real(const char* name)
{
    // RTLD_NEXT searches the objects loaded after this one, so the lookup finds the driver's
    // definition rather than these wrappers again; resolving back to a wrapper would make it call
    // itself.
    void* f = dlsym(RTLD_NEXT, name);
    if (f == nullptr) {
        std::fprintf(stderr, "GLTrace: no %s in the driver\n", name);
        // A missing entry point ends the program here instead of leaving a null pointer to be
        // called later.
        std::abort();
    }
    return reinterpret_cast<F>(f);
}

// Callers pass at most three enums and six numbers, the sizes of Call::e and Call::d; n floats are
// read from v when it is given.
inline void note(Op op, std::initializer_list<GLenum> e, std::initializer_list<double> d,
                 const float* v = nullptr, int n = 0)
{
    if (!recording) {
        return;
    }
    // Zero-filled so that slots a call does not use hold a known value.
    Call c{op, {0, 0, 0}, {0, 0, 0, 0, 0, 0}, {}};
    int i = 0;
    for (GLenum x : e) {
        c.e[i++] = x;
    }
    i = 0;
    for (double x : d) {
        c.d[i++] = x;
    }
    if (v != nullptr) {
        c.v.assign(v, v + n);
    }
    recorded.push_back(std::move(c));
}

// Number of floats a glLightfv / glMaterialfv parameter takes.
inline int paramSize(GLenum pname)
{
    // Counts come from the fixed-function light and material parameters: GL_POSITION or GL_DIFFUSE
    // take 4, GL_SPOT_DIRECTION takes 3 and GL_SHININESS takes 1. Any pname not listed, known or
    // not, is copied as 4 floats.
    switch (pname) {
    case GL_SPOT_DIRECTION:
    case GL_COLOR_INDEXES:
        return 3;
    case GL_SPOT_EXPONENT:
    case GL_SPOT_CUTOFF:
    case GL_CONSTANT_ATTENUATION:
    case GL_LINEAR_ATTENUATION:
    case GL_QUADRATIC_ATTENUATION:
    case GL_SHININESS:
        return 1;
    default:
        return 4;
    }
}

}  // namespace gltrace

// The lookup runs once per function, on its first call, because r is a function-local static; each
// wrapper has its own r.
#define GLTRACE_REAL(name, type) static const auto r = gltrace::real<type>(#name)

extern "C" {

void glEnable(GLenum cap)
{
    GLTRACE_REAL(glEnable, void (*)(GLenum));
    // Counting does not depend on recording, so frames outside record() are counted too.
    gltrace::counts.enables++;
    gltrace::note(gltrace::Enable, {cap}, {});
    r(cap);
}
void glDisable(GLenum cap)
{
    GLTRACE_REAL(glDisable, void (*)(GLenum));
    gltrace::counts.disables++;
    gltrace::note(gltrace::Disable, {cap}, {});
    r(cap);
}
void glBindTexture(GLenum target, GLuint id)
{
    GLTRACE_REAL(glBindTexture, void (*)(GLenum, GLuint));
    gltrace::counts.binds++;
    gltrace::note(gltrace::BindTexture, {target, id}, {});
    r(target, id);
}
void glBegin(GLenum mode)
{
    GLTRACE_REAL(glBegin, void (*)(GLenum));
    gltrace::counts.begins++;
    gltrace::note(gltrace::Begin, {mode}, {});
    r(mode);
}
void glEnd()
{
    GLTRACE_REAL(glEnd, void (*)());
    gltrace::note(gltrace::End, {}, {});
    r();
}
void glCallList(GLuint list)
{
    GLTRACE_REAL(glCallList, void (*)(GLuint));
    gltrace::counts.lists++;
    gltrace::note(gltrace::CallList, {list}, {});
    r(list);
}
void glColor4f(GLfloat a, GLfloat b, GLfloat c, GLfloat d)
{
    GLTRACE_REAL(glColor4f, void (*)(GLfloat, GLfloat, GLfloat, GLfloat));
    gltrace::note(gltrace::Color4f, {}, {a, b, c, d});
    r(a, b, c, d);
}
void glColor4fv(const GLfloat* v)
{
    // Routed through the glColor4f wrapper, so this call is counted, recorded and replayed as
    // glColor4f.
    glColor4f(v[0], v[1], v[2], v[3]);
}
void glColor3f(GLfloat a, GLfloat b, GLfloat c)
{
    GLTRACE_REAL(glColor3f, void (*)(GLfloat, GLfloat, GLfloat));
    gltrace::note(gltrace::Color3f, {}, {a, b, c});
    r(a, b, c);
}
void glColor3fv(const GLfloat* v)
{
    glColor3f(v[0], v[1], v[2]);
}
void glVertex2f(GLfloat a, GLfloat b)
{
    GLTRACE_REAL(glVertex2f, void (*)(GLfloat, GLfloat));
    gltrace::note(gltrace::Vertex2f, {}, {a, b});
    r(a, b);
}
void glVertex3f(GLfloat a, GLfloat b, GLfloat c)
{
    GLTRACE_REAL(glVertex3f, void (*)(GLfloat, GLfloat, GLfloat));
    gltrace::note(gltrace::Vertex3f, {}, {a, b, c});
    r(a, b, c);
}
void glVertex3fv(const GLfloat* v)
{
    glVertex3f(v[0], v[1], v[2]);
}
void glTexCoord2f(GLfloat a, GLfloat b)
{
    GLTRACE_REAL(glTexCoord2f, void (*)(GLfloat, GLfloat));
    gltrace::note(gltrace::TexCoord2f, {}, {a, b});
    r(a, b);
}
void glNormal3fv(const GLfloat* v)
{
    // Only the vector form is wrapped; it is stored and forwarded as glNormal3f with the three
    // components.
    GLTRACE_REAL(glNormal3f, void (*)(GLfloat, GLfloat, GLfloat));
    gltrace::note(gltrace::Normal3f, {}, {v[0], v[1], v[2]});
    r(v[0], v[1], v[2]);
}
void glTranslatef(GLfloat a, GLfloat b, GLfloat c)
{
    GLTRACE_REAL(glTranslatef, void (*)(GLfloat, GLfloat, GLfloat));
    gltrace::note(gltrace::Translatef, {}, {a, b, c});
    r(a, b, c);
}
void glRotatef(GLfloat a, GLfloat b, GLfloat c, GLfloat d)
{
    GLTRACE_REAL(glRotatef, void (*)(GLfloat, GLfloat, GLfloat, GLfloat));
    gltrace::note(gltrace::Rotatef, {}, {a, b, c, d});
    r(a, b, c, d);
}
void glScalef(GLfloat a, GLfloat b, GLfloat c)
{
    GLTRACE_REAL(glScalef, void (*)(GLfloat, GLfloat, GLfloat));
    gltrace::note(gltrace::Scalef, {}, {a, b, c});
    r(a, b, c);
}
void glPushMatrix()
{
    GLTRACE_REAL(glPushMatrix, void (*)());
    gltrace::note(gltrace::PushMatrix, {}, {});
    r();
}
void glPopMatrix()
{
    GLTRACE_REAL(glPopMatrix, void (*)());
    gltrace::note(gltrace::PopMatrix, {}, {});
    r();
}
void glMatrixMode(GLenum mode)
{
    GLTRACE_REAL(glMatrixMode, void (*)(GLenum));
    gltrace::note(gltrace::MatrixMode, {mode}, {});
    r(mode);
}
void glLoadIdentity()
{
    GLTRACE_REAL(glLoadIdentity, void (*)());
    gltrace::note(gltrace::LoadIdentity, {}, {});
    r();
}
void glFrustum(GLdouble a, GLdouble b, GLdouble c, GLdouble d, GLdouble e, GLdouble f)
{
    GLTRACE_REAL(glFrustum, void (*)(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble));
    gltrace::note(gltrace::Frustum, {}, {a, b, c, d, e, f});
    r(a, b, c, d, e, f);
}
void glOrtho(GLdouble a, GLdouble b, GLdouble c, GLdouble d, GLdouble e, GLdouble f)
{
    GLTRACE_REAL(glOrtho, void (*)(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble));
    gltrace::note(gltrace::Ortho, {}, {a, b, c, d, e, f});
    r(a, b, c, d, e, f);
}
void glLightfv(GLenum light, GLenum pname, const GLfloat* v)
{
    GLTRACE_REAL(glLightfv, void (*)(GLenum, GLenum, const GLfloat*));
    gltrace::note(gltrace::Lightfv, {light, pname}, {}, v, gltrace::paramSize(pname));
    r(light, pname, v);
}
void glLightModeli(GLenum pname, GLint value)
{
    GLTRACE_REAL(glLightModeli, void (*)(GLenum, GLint));
    // The signed value is stored in an enum slot; replay() casts it back to GLint.
    gltrace::note(gltrace::LightModeli, {pname, static_cast<GLenum>(value)}, {});
    r(pname, value);
}
void glMaterialfv(GLenum face, GLenum pname, const GLfloat* v)
{
    GLTRACE_REAL(glMaterialfv, void (*)(GLenum, GLenum, const GLfloat*));
    gltrace::note(gltrace::Materialfv, {face, pname}, {}, v, gltrace::paramSize(pname));
    r(face, pname, v);
}
void glMaterialf(GLenum face, GLenum pname, GLfloat value)
{
    GLTRACE_REAL(glMaterialf, void (*)(GLenum, GLenum, GLfloat));
    gltrace::note(gltrace::Materialf, {face, pname}, {value});
    r(face, pname, value);
}
void glShadeModel(GLenum mode)
{
    GLTRACE_REAL(glShadeModel, void (*)(GLenum));
    gltrace::note(gltrace::ShadeModel, {mode}, {});
    r(mode);
}
void glBlendFunc(GLenum s, GLenum d)
{
    GLTRACE_REAL(glBlendFunc, void (*)(GLenum, GLenum));
    gltrace::note(gltrace::BlendFunc, {s, d}, {});
    r(s, d);
}
void glClear(GLbitfield mask)
{
    GLTRACE_REAL(glClear, void (*)(GLbitfield));
    // The bit mask fits an enum slot and is passed back unchanged on replay.
    gltrace::note(gltrace::Clear, {mask}, {});
    r(mask);
}
void glClearColor(GLclampf a, GLclampf b, GLclampf c, GLclampf d)
{
    GLTRACE_REAL(glClearColor, void (*)(GLclampf, GLclampf, GLclampf, GLclampf));
    gltrace::note(gltrace::ClearColor, {}, {a, b, c, d});
    r(a, b, c, d);
}
void glLineWidth(GLfloat w)
{
    GLTRACE_REAL(glLineWidth, void (*)(GLfloat));
    gltrace::note(gltrace::LineWidth, {}, {w});
    r(w);
}
void glPointSize(GLfloat s)
{
    GLTRACE_REAL(glPointSize, void (*)(GLfloat));
    gltrace::note(gltrace::PointSize, {}, {s});
    r(s);
}
void glMultMatrixf(const GLfloat* m)
{
    GLTRACE_REAL(glMultMatrixf, void (*)(const GLfloat*));
    gltrace::note(gltrace::MultMatrixf, {}, {}, m, 16);
    r(m);
}
void glViewport(GLint x, GLint y, GLsizei w, GLsizei h)
{
    GLTRACE_REAL(glViewport, void (*)(GLint, GLint, GLsizei, GLsizei));
    // Integer arguments are stored as doubles, which is exact for any GLint or GLsizei value.
    gltrace::note(gltrace::Viewport, {}, {double(x), double(y), double(w), double(h)});
    r(x, y, w, h);
}
void glTexEnvf(GLenum target, GLenum pname, GLfloat value)
{
    GLTRACE_REAL(glTexEnvf, void (*)(GLenum, GLenum, GLfloat));
    gltrace::note(gltrace::TexEnvf, {target, pname}, {value});
    r(target, pname, value);
}
void glTexParameteri(GLenum target, GLenum pname, GLint value)
{
    GLTRACE_REAL(glTexParameteri, void (*)(GLenum, GLenum, GLint));
    gltrace::note(gltrace::TexParameteri, {target, pname, static_cast<GLenum>(value)}, {});
    r(target, pname, value);
}

}  // extern "C"

namespace gltrace {

// Records the calls that draw() makes (it must start from the state it
// sets itself, as a whole frame does).
template <class Draw>
std::vector<Call> record(Draw draw)
{
    // Clearing first keeps calls from an earlier recording out of this one. The calls draw() makes
    // still reach the driver, so the frame is drawn as it is recorded.
    recorded.clear();
    recording = true;
    draw();
    recording = false;
    // The moved-from buffer is left valid; the next record() clears it before use.
    return std::move(recorded);
}

// These modes draw independent primitives, so their vertices can be concatenated without changing
// what is drawn. Strips, fans and loops would join shapes across the seam, so they are left out.
inline bool joinable(GLenum mode)
{
    return mode == GL_QUADS || mode == GL_TRIANGLES || mode == GL_LINES || mode == GL_POINTS;
}

// The calls with state set only on change and like primitives joined.
inline std::vector<Call> onChangeOnly(const std::vector<Call>& calls)
{
    std::vector<Call> out;
    // The value each cap was last set to in out. The maps start empty, so the first Enable or
    // Disable of each cap, and the first bind to each target, is always kept.
    std::map<GLenum, bool> caps;
    std::map<GLenum, GLuint> bound;
    GLenum mode = 0;            // of the primitive being recorded
    // endAt and ended form parallel stacks holding the position in out of each kept End and the
    // mode of its primitive. Removing the most recent End keeps the positions of the earlier
    // entries unchanged.
    std::vector<GLenum> ended;  // mode of each End in out, by position
    std::vector<size_t> endAt;
    for (const Call& c : calls) {
        switch (c.op) {
        case Enable:
        case Disable: {
            bool on = c.op == Enable;
            auto it = caps.find(c.e[0]);
            // Setting a cap to the value it already has in out changes nothing, so the call is
            // dropped.
            if (it != caps.end() && it->second == on) {
                continue;
            }
            caps[c.e[0]] = on;
            break;
        }
        case BindTexture: {
            auto it = bound.find(c.e[0]);
            // Rebinding the same texture name to the same target is dropped.
            if (it != bound.end() && it->second == c.e[1]) {
                continue;
            }
            bound[c.e[0]] = c.e[1];
            break;
        }
        case Begin: {
            // Set even when this Begin is merged away, so the End that follows is tagged with the
            // right mode.
            mode = c.e[0];
            // Back over colours and texture coordinates to an End of the
            // same kind: that primitive goes on.
            size_t i = out.size();
            // Colour and texture-coordinate calls are legal both inside and outside glBegin/glEnd
            // and only affect the next vertex, so they can sit inside the joined primitive.
            while (i > 0 && (out[i - 1].op == Color4f || out[i - 1].op == Color3f ||
                             out[i - 1].op == TexCoord2f)) {
                i--;
            }
            // For example, with out ending [Begin QUADS, 4 Vertex, End, Color4f] and another Begin
            // QUADS arriving, i steps back over Color4f to the End. The End is erased and the
            // Begin is skipped, leaving [Begin QUADS, 4 Vertex, Color4f], and the new vertices
            // continue that primitive. An Enable or a bind in between stops the walk, and nothing
            // is joined.
            if (i > 0 && out[i - 1].op == End && joinable(mode) && !endAt.empty() &&
                endAt.back() == i - 1 && ended.back() == mode) {
                out.erase(out.begin() + static_cast<long>(i - 1));
                endAt.pop_back();
                ended.pop_back();
                continue;
            }
            break;
        }
        case End:
            // The End itself is kept; its position and mode are pushed for a later join.
            endAt.push_back(out.size());
            ended.push_back(mode);
            break;
        default:
            break;
        }
        // Kept calls are copied in their original order.
        out.push_back(c);
    }
    return out;
}

// Makes the calls again, straight to the driver.
inline void replay(const std::vector<Call>& calls)
{
    // The driver's pointers are resolved once. Calling them directly skips the wrappers, so a
    // replay neither adds to counts nor records, even while recording is on.
    static const auto enable = real<void (*)(GLenum)>("glEnable");
    static const auto disable = real<void (*)(GLenum)>("glDisable");
    static const auto bindTexture = real<void (*)(GLenum, GLuint)>("glBindTexture");
    static const auto begin = real<void (*)(GLenum)>("glBegin");
    static const auto end = real<void (*)()>("glEnd");
    static const auto callList = real<void (*)(GLuint)>("glCallList");
    static const auto color4f = real<void (*)(GLfloat, GLfloat, GLfloat, GLfloat)>("glColor4f");
    static const auto color3f = real<void (*)(GLfloat, GLfloat, GLfloat)>("glColor3f");
    static const auto vertex2f = real<void (*)(GLfloat, GLfloat)>("glVertex2f");
    static const auto vertex3f = real<void (*)(GLfloat, GLfloat, GLfloat)>("glVertex3f");
    static const auto texCoord2f = real<void (*)(GLfloat, GLfloat)>("glTexCoord2f");
    static const auto normal3f = real<void (*)(GLfloat, GLfloat, GLfloat)>("glNormal3f");
    static const auto translatef = real<void (*)(GLfloat, GLfloat, GLfloat)>("glTranslatef");
    static const auto rotatef = real<void (*)(GLfloat, GLfloat, GLfloat, GLfloat)>("glRotatef");
    static const auto scalef = real<void (*)(GLfloat, GLfloat, GLfloat)>("glScalef");
    static const auto pushMatrix = real<void (*)()>("glPushMatrix");
    static const auto popMatrix = real<void (*)()>("glPopMatrix");
    static const auto matrixMode = real<void (*)(GLenum)>("glMatrixMode");
    static const auto loadIdentity = real<void (*)()>("glLoadIdentity");
    using Six = void (*)(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble);
    static const auto frustum = real<Six>("glFrustum");
    static const auto ortho = real<Six>("glOrtho");
    static const auto lightfv = real<void (*)(GLenum, GLenum, const GLfloat*)>("glLightfv");
    static const auto lightModeli = real<void (*)(GLenum, GLint)>("glLightModeli");
    static const auto materialfv = real<void (*)(GLenum, GLenum, const GLfloat*)>("glMaterialfv");
    static const auto materialf = real<void (*)(GLenum, GLenum, GLfloat)>("glMaterialf");
    static const auto shadeModel = real<void (*)(GLenum)>("glShadeModel");
    static const auto blendFunc = real<void (*)(GLenum, GLenum)>("glBlendFunc");
    static const auto clear = real<void (*)(GLbitfield)>("glClear");
    static const auto clearColor =
        real<void (*)(GLclampf, GLclampf, GLclampf, GLclampf)>("glClearColor");
    static const auto lineWidth = real<void (*)(GLfloat)>("glLineWidth");
    static const auto pointSize = real<void (*)(GLfloat)>("glPointSize");
    static const auto multMatrixf = real<void (*)(const GLfloat*)>("glMultMatrixf");
    static const auto viewport = real<void (*)(GLint, GLint, GLsizei, GLsizei)>("glViewport");
    static const auto texEnvf = real<void (*)(GLenum, GLenum, GLfloat)>("glTexEnvf");
    static const auto texParameteri = real<void (*)(GLenum, GLenum, GLint)>("glTexParameteri");
    // Narrows a stored double back to the float it was widened from.
    auto f = [](const Call& c, int i) { return static_cast<GLfloat>(c.d[i]); };
    for (const Call& c : calls) {
        // clang-format off
        switch (c.op) {
        case Enable: enable(c.e[0]); break;
        case Disable: disable(c.e[0]); break;
        case BindTexture: bindTexture(c.e[0], c.e[1]); break;
        case Begin: begin(c.e[0]); break;
        case End: end(); break;
        case CallList: callList(c.e[0]); break;
        case Color4f: color4f(f(c, 0), f(c, 1), f(c, 2), f(c, 3)); break;
        case Color3f: color3f(f(c, 0), f(c, 1), f(c, 2)); break;
        case Vertex2f: vertex2f(f(c, 0), f(c, 1)); break;
        case Vertex3f: vertex3f(f(c, 0), f(c, 1), f(c, 2)); break;
        case TexCoord2f: texCoord2f(f(c, 0), f(c, 1)); break;
        case Normal3f: normal3f(f(c, 0), f(c, 1), f(c, 2)); break;
        case Translatef: translatef(f(c, 0), f(c, 1), f(c, 2)); break;
        case Rotatef: rotatef(f(c, 0), f(c, 1), f(c, 2), f(c, 3)); break;
        case Scalef: scalef(f(c, 0), f(c, 1), f(c, 2)); break;
        case PushMatrix: pushMatrix(); break;
        case PopMatrix: popMatrix(); break;
        case MatrixMode: matrixMode(c.e[0]); break;
        case LoadIdentity: loadIdentity(); break;
        case Frustum: frustum(c.d[0], c.d[1], c.d[2], c.d[3], c.d[4], c.d[5]); break;
        case Ortho: ortho(c.d[0], c.d[1], c.d[2], c.d[3], c.d[4], c.d[5]); break;
        // The array holds paramSize(pname) floats, copied when the call was noted.
        case Lightfv: lightfv(c.e[0], c.e[1], c.v.data()); break;
        case LightModeli: lightModeli(c.e[0], static_cast<GLint>(c.e[1])); break;
        case Materialfv: materialfv(c.e[0], c.e[1], c.v.data()); break;
        case Materialf: materialf(c.e[0], c.e[1], f(c, 0)); break;
        case ShadeModel: shadeModel(c.e[0]); break;
        case BlendFunc: blendFunc(c.e[0], c.e[1]); break;
        case Clear: clear(c.e[0]); break;
        case ClearColor: clearColor(f(c, 0), f(c, 1), f(c, 2), f(c, 3)); break;
        case LineWidth: lineWidth(f(c, 0)); break;
        case PointSize: pointSize(f(c, 0)); break;
        // The 16 floats of the matrix copied at record time.
        case MultMatrixf: multMatrixf(c.v.data()); break;
        case Viewport:
            viewport(static_cast<GLint>(c.d[0]), static_cast<GLint>(c.d[1]),
                     static_cast<GLsizei>(c.d[2]), static_cast<GLsizei>(c.d[3]));
            break;
        case TexEnvf: texEnvf(c.e[0], c.e[1], f(c, 0)); break;
        // The third enum slot carries the signed value cast on the way in.
        case TexParameteri: texParameteri(c.e[0], c.e[1], static_cast<GLint>(c.e[2])); break;
        }
        // clang-format on
    }
}

}  // namespace gltrace
