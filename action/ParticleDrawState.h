#pragma once

#include <GL/gl.h>

class GLBitmapCollection;
class GLTexture;

// The OpenGL state of the particle pass. A frame draws thousands of
// particles whose looks need one of a few states (sprites and texts
// textured, flat and on top; models lit and depth-tested); switching each
// cap off and on again around every particle makes the driver flush each
// time. Between begin() and end() the draw code asks for the state it
// needs and only what differs is switched; consecutive sprites go into
// one GL_QUADS primitive with their corners transformed here (blending is
// the frame's one function and the depth test is off, so the picture is
// the same). end() leaves the state the frame had before: texturing off,
// lighting and the depth test on.
//
// Outside a pass (a particle drawn on its own, as tests do) every draw
// sets and restores its own state; `cached` false makes the pass work that
// way too, to compare the two. Main thread only.
class ParticleDrawState
{
public:
    // Opens the pass (when `cached`); the state is taken as unknown.
    static void begin();
    // Ends the open primitive and puts the frame's state back.
    static void end();
    static bool inPass() { return open; }

    // Texturing, lighting and the depth test as a draw needs them; ends an
    // open primitive first. Nothing outside a pass.
    static void need(bool texturing, bool lighting, bool depthTest);
    // The state of model draws (and of draws in the frame's state).
    static void modelState() { need(false, true, true); }
    // Binds the texture unless it is bound; nothing outside a pass.
    static void bind(GLTexture* texture);
    // Ends the open sprite primitive, if any.
    static void flush();

    // One sprite of the sheet at (x, y, z), turned to face the viewer by
    // the camera's yaw and pitch, then by angle degrees about z, in the
    // colour: centred on the point, or with its left edge there. Inside a
    // pass it joins the open primitive; outside it is drawn on its own.
    static void sprite(GLBitmapCollection* sheet, unsigned index, float x, float y, float z,
                       float scale, float angle, const float rgba[4], bool centred);

    // False: the pass draws every particle with its own state.
    static bool cached;

private:
    static bool open;
    static bool primitive;       // a GL_QUADS primitive is open
    static signed char caps[3];  // texturing, lighting, depth test: -1 unknown
    static bool bound;
    static GLuint boundId;
};
