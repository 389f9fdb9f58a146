/*
 * Checks Model::read, which parses a text of keyword blocks (Name, Colors, Vertices, Normals,
 * Faces, Offset, Scale) from a stream, and Model::emit, which replays the faces that were read
 * into an Emitter. Each test feeds a string through readModel and then inspects the public fields,
 * faceValid or the log held by LogCapture. The Recorder subclass turns emitted calls into text, so
 * that a whole draw sequence can be compared at once. Reading builds no display list, which leaves
 * emit as the only output path these tests check.
 */
#include "render/Model.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "support/LogCapture.h"

static const char* const CUBE_HEAD =
    "# a unit square and a triangle\n"
    "Name \"Test Ship\"\n"
    "Colors 2\n"
    "1 0 0\n"
    "0 1 0\n"
    "Vertices 4\n"
    "0 0 0\n"
    "1 0 0\n"
    "1 1 -2\n"
    "0 1 0.5\n"
    "Normals 4\n"
    "0 0 1\n"
    "0 0 1\n"
    "0 1 0\n"
    "1 0 0\n";

// The reader puts this fixed path into its warnings, as the expected WARNING texts below show.
static bool readModel(Model& m, const std::string& text)
{
    std::istringstream in(text);
    return m.read(in, "models/test.model");
}

TEST(ModelRead, ReadsEveryBlock)
{
    Model m;
    // A face line holds four vertex indices, then the smooth flag, then the colour index: "1 2 3 0
    // 0 1" is corners 1,2,3,0, flat, colour 1.
    ASSERT_TRUE(readModel(m, std::string(CUBE_HEAD) + "Faces 2\n"
                                                      "1 2 3 0 0 1\n"
                                                      "0 1 2 3 1 0\n"
                                                      "Offset 1.5 -2 3\n"));
    EXPECT_EQ(m.name, "Test Ship");
    EXPECT_EQ(m.numColors, 2);
    EXPECT_EQ(m.numVertices, 4);
    EXPECT_EQ(m.numFaces, 2);
    ASSERT_EQ(m.faces.size(), 2u);
    EXPECT_EQ(m.faces[0].vertex[3], 0);
    EXPECT_FALSE(m.faces[0].smooth);
    EXPECT_EQ(m.faces[0].colorIndex, 1);
    EXPECT_TRUE(m.faces[1].smooth);
    EXPECT_FLOAT_EQ(m.normals[3].v[0], 1);
    EXPECT_FLOAT_EQ(m.colors[1].v[1], 1);
    EXPECT_FLOAT_EQ(m.offset.v[0], 1.5f);
    EXPECT_FLOAT_EQ(m.offset.v[1], -2);
    // The box spans all vertices: x and y run from 0 to 1, and z runs from vertex 2's -2 up to
    // vertex 3's 0.5.
    const float lo[3] = {0, 0, -2}, hi[3] = {1, 1, 0.5f};
    for (int k = 0; k < 3; k++) {
        EXPECT_FLOAT_EQ(m.bboxMin.v[k], lo[k]);
        EXPECT_FLOAT_EQ(m.bboxMax.v[k], hi[k]);
    }
    EXPECT_EQ(m.displayList, 0u);  // reading compiles nothing
}

TEST(ModelRead, ScaleAppliesToLaterVerticesOnly)
{
    // Scale affects only vertices read after it. Read before, (1,2,3) becomes z 6 and (-1,0,1)
    // gives a box minimum x of -2. Read after, the same vertex keeps z 3 and the box maximum y
    // stays 2.
    const std::string verts = "Vertices 2\n1 2 3\n-1 0 1\n";
    Model before, after;
    ASSERT_TRUE(readModel(before, "Scale 2 2 2\n" + verts));
    ASSERT_TRUE(readModel(after, verts + "Scale 2 2 2\n"));
    EXPECT_FLOAT_EQ(before.vertices[0].v[2], 6);
    EXPECT_FLOAT_EQ(before.bboxMin.v[0], -2);
    EXPECT_FLOAT_EQ(before.bboxMax.v[1], 4);
    EXPECT_FLOAT_EQ(after.vertices[0].v[2], 3);
    EXPECT_FLOAT_EQ(after.bboxMax.v[1], 2);
}

TEST(ModelRead, VertexCountInconsistencyKeepsFirstCount)
{
    Model m;
    LogCapture log;
    // The Normals header says 2 but three normal lines follow. The reader logs the inconsistency,
    // still succeeds and reads as many normals as the earlier Vertices count.
    std::string text = "Vertices 3\n0 0 0\n1 0 0\n0 1 0\nNormals 2\n0 0 1\n0 0 1\n0 0 1\n";
    ASSERT_TRUE(readModel(m, text));
    EXPECT_TRUE(log.contains("*ERROR*: Vertex count inconsistency!"));
    EXPECT_EQ(m.numVertices, 3);
    EXPECT_EQ(m.normals.size(), 3u);
}

TEST(ModelRead, Errors)
{
    struct Case
    {
        std::string text;
        const char* message;
    };
    const std::string faces = "Faces 1\n0 1 2 0 0 0";
    // Empty and blank lines are syntax errors with an empty token, and keywords are case
    // sensitive. Reported lines count from 1 and include comment lines. A negative count is
    // reported without any line number.
    const Case cases[] = {
        {"Name a\n\nScale 1 1 1\n", "*ERROR*: Syntax error: [] line:2\n"},
        {"# c\nname a\n", "*ERROR*: Syntax error: [name] line:2\n"},
        {"   \n", "*ERROR*: Syntax error: [] line:1\n"},
        // A last face line without a line feed is not read.
        {std::string(CUBE_HEAD) + faces, "*ERROR*: Error reading faces: line:16\n"},
        {"Colors 2\n1 0 0\n1 0\n", "*ERROR*: Error reading colors: line:3\n"},
        {"Vertices 5\n0 0 0\n", "*ERROR*: Error reading vertices: line:2\n"},
        {"Vertices 1\n0 0 0\nNormals 1\n# x\n", "*ERROR*: Error reading normals: line:4\n"},
        {"Faces 2\n0 1 2 0 0\n", "*ERROR*: Error reading faces: line:2\n"},
        {"Faces -3\n", "*ERROR*: Error reading faces: negative count -3"},
        {"Vertices -1\n", "*ERROR*: Error reading vertices: negative count -1"},
    };
    for (const Case& c : cases) {
        Model m;
        LogCapture log;
        EXPECT_FALSE(readModel(m, c.text)) << c.text;
        EXPECT_TRUE(log.contains(c.message)) << c.text << "\nlog: " << log.text();
    }
}

TEST(ModelRead, FacesReadBeforeAnErrorStay)
{
    Model m;
    // The count promises a million faces, but the one face read before the stream ends stays in
    // faces.
    EXPECT_FALSE(readModel(m, "Vertices 3\n0 0 0\n1 0 0\n0 1 0\nFaces 1000000\n0 1 2 0 0 0\n"));
    EXPECT_EQ(m.faces.size(), 1u);
    EXPECT_TRUE(m.faceValid(m.faces[0]));
}

TEST(ModelRead, FaceValidity)
{
    Model m;
    LogCapture log;
    // faceValid checks all four vertex indices against 0..numVertices-1 and the colour index
    // against 0..numColors-1. The summary warning counts the bad faces, here 4 of 6.
    ASSERT_TRUE(readModel(m, std::string(CUBE_HEAD) + "Faces 6\n"
                                                      "0 1 2 0 0 0\n"   // fine
                                                      "0 1 4 0 0 0\n"   // vertex 4 of 0..3
                                                      "0 1 2 -1 0 0\n"  // negative fourth corner
                                                      "0 1 2 3 0 2\n"   // colour 2 of 0..1
                                                      "0 1 2 3 1 -1\n"  // negative colour
                                                      "3 2 1 0 1 1\n"));
    const bool valid[6] = {true, false, false, false, false, true};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(m.faceValid(m.faces[i]), valid[i]) << "face " << i;
    }
    EXPECT_TRUE(
        log.contains("WARNING: Model [models/test.model]: 4 of 6 faces have indices out "
                     "of range"));

    // Without colours any colour index is fine.
    Model plain;
    ASSERT_TRUE(readModel(plain, "Vertices 3\n0 0 0\n1 0 0\n0 1 0\nFaces 1\n0 1 2 0 0 99\n"));
    EXPECT_TRUE(plain.faceValid(plain.faces[0]));
}

TEST(ModelRead, MissingNormalsAreReported)
{
    Model m;
    LogCapture log;
    // Vertices without any Normals block still read successfully; only a warning names the two
    // counts.
    ASSERT_TRUE(readModel(m, "Vertices 3\n0 0 0\n1 0 0\n0 1 0\nFaces 1\n0 1 2 0 0 0\n"));
    EXPECT_TRUE(log.contains("WARNING: Model [models/test.model]: 0 normals for 3 vertices"));
}

// Records what compile() would put into the display list.
struct Recorder : Model::Emitter
{
    std::string calls;
    // %g prints at most six significant digits, the precision the expected strings below are
    // written in.
    void add(const char* what, const float* f, int n)
    {
        calls += what;
        for (int i = 0; i < n; i++) {
            char buf[32];
            snprintf(buf, sizeof(buf), " %g", f[i]);
            calls += buf;
        }
        calls += "\n";
    }
    // Any mode other than GL_TRIANGLES is written as quads.
    void begin(GLenum mode) override { calls += mode == GL_TRIANGLES ? "tris\n" : "quads\n"; }
    void end() override { calls += "end\n"; }
    void color(const float* c) override { add("c", c, 3); }
    void normal(const float* n) override { add("n", n, 3); }
    void vertex(const float* v) override { add("v", v, 3); }
};

TEST(ModelRead, EmitsTrianglesThenQuadsAndSkipsBadFaces)
{
    Model m;
    // emit writes every valid triangle in one tris block, then every valid quad, whatever their
    // order in the file. Faces 1 and 3 fail faceValid and leave no trace. A face whose fourth
    // index is 0 is drawn as a triangle.
    ASSERT_TRUE(readModel(m,
                          "Colors 2\n1 0 0\n0 0 1\n"
                          "Vertices 4\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n"
                          "Normals 4\n0 0 1\n0 0 1\n0 3 0\n1 0 0\n"
                          "Faces 4\n"
                          "0 1 2 3 1 1\n"     // smooth quad
                          "0 1 9 0 0 0\n"     // vertex out of range
                          "1 2 3 0 0 0\n"     // flat triangle
                          "0 1 2 0 0 7\n"));  // colour out of range
    Recorder r;
    // The flat triangle's corner normals sum to (1,3,1), of length sqrt(11) ≈ 3.3166, which gives
    // 0.301511 and 0.904534. The smooth quad instead gives each corner its stored normal
    // unnormalised, so (0,3,0) appears as it is. Each face gets one colour, before its first
    // normal.
    m.emit(r);
    // Flat: (0,0,1) + (0,3,0) + (1,0,0) normalised.
    EXPECT_EQ(r.calls,
              "tris\n"
              "c 1 0 0\nn 0.301511 0.904534 0.301511\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
              "end\n"
              "quads\n"
              "c 0 0 1\nn 0 0 1\nv 0 0 0\nn 0 0 1\nv 1 0 0\nn 0 3 0\nv 1 1 0\nn 1 0 0\nv 0 1 0\n"
              "end\n");

    // Without normals: the same corners and no normal at all.
    Model bare;
    // Both faces end in index 0, so both are triangles. With neither colours nor normals only
    // vertices are written, and the quads block is still opened and closed, though empty.
    ASSERT_TRUE(readModel(bare,
                          "Vertices 3\n0 0 0\n1 0 0\n0 1 0\nFaces 2\n"
                          "0 1 2 0 0 0\n0 1 2 0 1 0\n"));
    Recorder b;
    bare.emit(b);
    EXPECT_EQ(b.calls,
              "tris\nv 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 0\nv 1 0 0\nv 0 1 0\nend\n"
              "quads\nend\n");
}
