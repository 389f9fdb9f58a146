#pragma once

#include <GL/gl.h>
#include <stdint.h>

#include <iosfwd>
#include <string>
#include <vector>

#include "foundation/vec3.h"

// A small 3D object read from a ".model" text resource and compiled into
// one display list: all triangles first, then all quads.
//
// Format: "#" lines are comments; other lines start with a keyword:
//   Name n | Scale x y z | Offset x y z
//   Colors n   (n lines: r g b)
//   Vertices n (lines: x y z, times the Scale in force)
//   Normals n  (lines: x y z; Vertices and Normals share one count)
//   Faces n    (n lines: a b c d smooth color; d = 0 makes a triangle)
// Block lines are data lines (no comments). A last line without a line
// feed is not read.
class Model
{
public:
    struct Face
    {
        int32_t vertex[4];  // vertex[3] == 0: triangle of the first three
        int32_t colorIndex;
        bool smooth;  // a normal per corner instead of one per face
    };

    // Receives what compile() puts into the display list.
    struct Emitter
    {
        virtual void begin(GLenum mode) = 0;  // GL_TRIANGLES, then GL_QUADS
        virtual void end() = 0;
        virtual void color(const float* rgb) = 0;
        virtual void normal(const float* xyz) = 0;
        virtual void vertex(const float* xyz) = 0;
        virtual ~Emitter() {}
    };

    Model();
    ~Model();

    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // Reads the resource and, when it parses, compiles it.
    bool load(const std::string& fileName);
    // A new display list from the data (the old one is not deleted).
    void compile();
    // glCallList; nothing with display list 0.
    void draw();
    // compile() again after the window was re-created.
    void reload();

    // --- No OpenGL below: usable by tools and tests without a window. ---

    // Parses a whole model from the stream, logging errors against
    // fileName. False at the first error; what was read until then stays.
    bool read(std::istream& in, const std::string& fileName);
    // The block readers; lineNo advances with every line read.
    bool readVertices(std::istream& in, const vec3& scale, int& lineNo);
    bool readNormals(std::istream& in, int& lineNo);
    bool readColors(std::istream& in, int& lineNo);
    bool readFaces(std::istream& in, int& lineNo);
    // The shared vertex count: the first block sets it, a later block with
    // a different n logs "Vertex count inconsistency!" and keeps it.
    void verifyAndAssign(int n, int32_t& count);
    // A face that compile() can draw: every corner inside the vertex list
    // and its colour inside the colour list (when the model has colours).
    bool faceValid(const Face& face) const;
    // Hands out the drawable faces as compile() draws them: every valid
    // triangle in file order, then every valid quad.
    void emit(Emitter& out) const;

    std::string name;
    int32_t numVertices = 0;
    int32_t numColors = 0;
    int32_t numFaces = 0;
    // The arrays hold what was actually read, which may be less than the
    // counts after a block error.
    std::vector<vec3> vertices;
    std::vector<vec3> normals;
    std::vector<vec3> colors;
    std::vector<Face> faces;
    vec3 bboxMin;
    vec3 bboxMax;
    vec3 offset;
    GLuint displayList = 0;
};
