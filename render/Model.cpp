/*
 * Parses a keyword-driven text model into vertex, normal, colour and face arrays, then records the
 * drawable faces in an OpenGL display list. load selects the resource and passes its stream to
 * read, which sends each keyword line to a block reader. The block readers take their counted
 * lines through readNumbers and share lineNo, so an error names the line that failed. After
 * parsing, read reports the faces that faceValid rejects. compile then runs emit through a
 * GL-backed Emitter, and emit draws only faces that pass faceValid, so indices outside the arrays
 * are never used.
 */
#include "render/Model.h"

#include <cmath>
#include <cstdlib>
#include <istream>

#include "foundation/ResourceManager.h"
#include "foundation/Singleton.h"
#include "foundation/Tokenizer.h"
#include "foundation/Trace.h"
#include "foundation/zStream.h"
#include "render/DataOnly.h"

// Carriage return is a separator, so a line ending in CR LF still splits into clean tokens.
static const char* const DELIMITERS = " \t\n\r";

// The next line that a line feed ends; a last line without one is not read.
static bool nextLine(std::istream& in, std::string& line)
{
    // getline succeeds on a final line without a line feed but sets eof, and that line is rejected
    // here: for "a\nb", "a" is read and "b" is not.
    return std::getline(in, line) && !in.eof();
}

static void setVec(vec3& out, float x, float y, float z)
{
    out.v[0] = x;
    out.v[1] = y;
    out.v[2] = z;
}

// Reads the next line of a block as at least `want` numbers.
static bool readNumbers(std::istream& in, int& lineNo, int want, std::string tokens[6])
{
    std::string line;
    if (!nextLine(in, line)) {
        return false;
    }
    // Counted as soon as the line is taken, so a parse failure reports this line's number.
    lineNo++;
    Tokenizer tok(line, DELIMITERS, true);
    // Callers pass arrays of six, the largest want (a face line uses all six).
    for (int i = 0; i < want; i++) {
        tokens[i] = tok.next();
    }
    // True only when the tokenizer's count reaches want; numbers beyond want are ignored.
    return tok.count >= want;
}

// Zeroed so that a model with no vertices reports an empty box at the origin and no offset.
Model::Model()
{
    setVec(bboxMin, 0, 0, 0);
    setVec(bboxMax, 0, 0, 0);
    setVec(offset, 0, 0, 0);
}

Model::~Model() {}

// compile runs only after a clean parse; a failed model keeps displayList 0, and draw then does
// nothing.
bool Model::load(const std::string& fileName)
{
    ResourceManager* rm = Singleton<ResourceManager>::instance();
    if (!rm->selectResource(fileName)) {
        Trace::Log(LOG_ERROR) << "Unable to open: [" << fileName << "]" << std::endl;
        return false;
    }
    Trace::Log(LOG_INFO) << "  Model " << fileName << std::endl;
    if (!read(*rm->getInputStream(), fileName)) {
        return false;
    }
    compile();
    return true;
}

bool Model::read(std::istream& in, const std::string& fileName)
{
    // Local to this parse and starting at 1, so a Scale line affects only Vertices blocks that
    // follow it.
    vec3 scale;
    setVec(scale, 1, 1, 1);
    int lineNo = 0;
    std::string line;
    while (nextLine(in, line)) {
        lineNo++;
        if (!line.empty() && line[0] == '#') {
            continue;
        }
        Tokenizer tok(line, DELIMITERS, true);
        std::string keyword = tok.next();
        // block stays null for Name, Scale and Offset, which never set ok to false, so the error
        // message below never prints it.
        const char* block = nullptr;
        int n = 0;
        if (keyword == "Colors" || keyword == "Vertices" || keyword == "Normals" ||
            keyword == "Faces") {
            block = keyword == "Colors"     ? "colors"
                    : keyword == "Vertices" ? "vertices"
                    : keyword == "Normals"  ? "normals"
                                            : "faces";
            // A non-numeric count gives 0 from atoi, and that block then reads no lines.
            n = atoi(tok.next().c_str());
            if (n < 0) {
                Trace::Log(LOG_ERROR) << "Error reading " << block << ": negative count " << n
                                      << " in " << fileName << " line:" << lineNo << std::endl;
                return false;
            }
        }
        bool ok = true;
        if (keyword == "Name") {
            name = tok.next();
        } else if (keyword == "Scale" || keyword == "Offset") {
            float x = static_cast<float>(atof(tok.next().c_str()));
            float y = static_cast<float>(atof(tok.next().c_str()));
            float z = static_cast<float>(atof(tok.next().c_str()));
            setVec(keyword == "Scale" ? scale : offset, x, y, z);
        } else if (keyword == "Colors") {
            numColors = n;
            ok = readColors(in, lineNo);
        } else if (keyword == "Vertices") {
            // Vertices and Normals share numVertices: Normals 6 after Vertices 8 logs the
            // inconsistency and still reads 8 lines.
            verifyAndAssign(n, numVertices);
            ok = readVertices(in, scale, lineNo);
        } else if (keyword == "Normals") {
            verifyAndAssign(n, numVertices);
            ok = readNormals(in, lineNo);
        } else if (keyword == "Faces") {
            numFaces = n;
            ok = readFaces(in, lineNo);
        } else {
            Trace::Log(LOG_ERROR) << "Syntax error: [" << keyword << "] line:" << lineNo
                                  << std::endl;
            return false;
        }
        if (!ok) {
            Trace::Log(LOG_ERROR) << "Error reading " << block << ": line:" << lineNo << std::endl;
            return false;
        }
    }

    // What compile() will leave out, so a broken model says why it draws
    // less than its file holds.
    int bad = 0;
    // Counted with the same test that emit uses, so the warning matches what is actually left out.
    for (const Face& f : faces) {
        if (!faceValid(f)) {
            bad++;
        }
    }
    if (bad) {
        Trace::Log(LOG_WARNING) << "Model [" << fileName << "]: " << bad << " of " << faces.size()
                                << " faces have indices out of range and are not drawn"
                                << std::endl;
    }
    // Warns only when there are faces to draw, because normals are read only for faces.
    if (!faces.empty() && normals.size() < vertices.size()) {
        Trace::Log(LOG_WARNING) << "Model [" << fileName << "]: " << normals.size()
                                << " normals for " << vertices.size()
                                << " vertices; corners without one get no normal" << std::endl;
    }
    return true;
}

// A count of 0 means unset, so a block with n = 0 lets the next block set the count.
void Model::verifyAndAssign(int n, int32_t& count)
{
    if (count == 0) {
        count = n;
    } else if (n != count) {
        Trace::Log(LOG_ERROR) << "Vertex count inconsistency!" << std::endl;
    }
}

bool Model::readVertices(std::istream& in, const vec3& scale, int& lineNo)
{
    // Cleared so that a repeated Vertices block replaces the earlier one rather than appending to
    // it.
    vertices.clear();
    std::string t[6];
    for (int i = 0; i < numVertices; i++) {
        if (!readNumbers(in, lineNo, 3, t)) {
            return false;
        }
        vec3 p;
        setVec(p, static_cast<float>(atof(t[0].c_str())) * scale.v[0],
               static_cast<float>(atof(t[1].c_str())) * scale.v[1],
               static_cast<float>(atof(t[2].c_str())) * scale.v[2]);
        for (int k = 0; k < 3; k++) {
            // The empty check lets the first point set both min and max, replacing the
            // constructor's zeros: points with every x at least 2 give bboxMin.x = 2, not 0. The
            // box is in scaled units and leaves out offset.
            if (vertices.empty() || p.v[k] < bboxMin.v[k]) {
                bboxMin.v[k] = p.v[k];
            }
            if (vertices.empty() || p.v[k] > bboxMax.v[k]) {
                bboxMax.v[k] = p.v[k];
            }
        }
        vertices.push_back(p);
    }
    return true;
}

// Reads count lines of three numbers each into out.
static bool readTriples(std::istream& in, int& lineNo, int count, std::vector<vec3>& out)
{
    // Cleared so that a repeated block replaces its data.
    out.clear();
    std::string t[6];
    for (int i = 0; i < count; i++) {
        if (!readNumbers(in, lineNo, 3, t)) {
            return false;
        }
        vec3 v;
        setVec(v, static_cast<float>(atof(t[0].c_str())), static_cast<float>(atof(t[1].c_str())),
               static_cast<float>(atof(t[2].c_str())));
        out.push_back(v);
    }
    return true;
}

bool Model::readNormals(std::istream& in, int& lineNo)
{
    return readTriples(in, lineNo, numVertices, normals);
}

bool Model::readColors(std::istream& in, int& lineNo)
{
    return readTriples(in, lineNo, numColors, colors);
}

bool Model::readFaces(std::istream& in, int& lineNo)
{
    faces.clear();
    std::string t[6];
    for (int i = 0; i < numFaces; i++) {
        if (!readNumbers(in, lineNo, 6, t)) {
            return false;
        }
        Face f;
        for (int k = 0; k < 4; k++) {
            f.vertex[k] = atoi(t[k].c_str());
        }
        // Only the value 1 makes a face smooth; any other value, 2 included, gives a flat face.
        f.smooth = atoi(t[4].c_str()) == 1;
        f.colorIndex = atoi(t[5].c_str());
        faces.push_back(f);
    }
    return true;
}

bool Model::faceValid(const Face& face) const
{
    // A fourth index of 0 means a triangle, so vertex 0 can never be a quad's fourth corner: "1 2
    // 3 0 1 0" is the triangle 1, 2, 3.
    int corners = face.vertex[3] == 0 ? 3 : 4;
    for (int i = 0; i < corners; i++) {
        if (face.vertex[i] < 0 || static_cast<size_t>(face.vertex[i]) >= vertices.size()) {
            return false;
        }
    }
    // Checked against colors.size(), which is what was actually read, not against the declared
    // count.
    if (numColors != 0 &&
        (face.colorIndex < 0 || static_cast<size_t>(face.colorIndex) >= colors.size())) {
        return false;
    }
    return true;
}

// One face: its colour, then a normal for the face (flat) or for each
// corner (smooth), then the corners. Corners without a normal get none.
static void emitFace(const Model& m, const Model::Face& f, int corners, Model::Emitter& out)
{
    // faceValid has already bounded colorIndex whenever this branch runs.
    if (m.numColors != 0) {
        out.color(m.colors[f.colorIndex].v);
    }
    // A flat normal needs all corners to have one; a single missing normal drops the face normal.
    bool haveNormals = true;
    for (int i = 0; i < corners; i++) {
        if (static_cast<size_t>(f.vertex[i]) >= m.normals.size()) {
            haveNormals = false;
        }
    }
    if (!f.smooth && haveNormals) {
        // The flat normal is the normalised sum of the corner normals: (0,0,1), (0,1,0), (0,0,1)
        // sum to (0,1,2), length √5, giving (0, 0.447, 0.894).
        float n[3] = {0, 0, 0};
        for (int i = 0; i < corners; i++) {
            for (int k = 0; k < 3; k++) {
                n[k] += m.normals[f.vertex[i]].v[k];
            }
        }
        float inv = 1.0f / std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (float& c : n) {
            c *= inv;
        }
        out.normal(n);
    }
    for (int i = 0; i < corners; i++) {
        size_t c = static_cast<size_t>(f.vertex[i]);
        // Each normal is set before its own vertex, because OpenGL attaches the current normal to
        // the next vertex.
        if (f.smooth && c < m.normals.size()) {
            out.normal(m.normals[c].v);
        }
        out.vertex(m.vertices[c].v);
    }
}

void Model::emit(Emitter& out) const
{
    // One begin/end pair for each primitive type; faces of each kind keep their file order.
    out.begin(GL_TRIANGLES);
    for (const Face& f : faces) {
        if (f.vertex[3] == 0 && faceValid(f)) {
            emitFace(*this, f, 3, out);
        }
    }
    out.end();
    out.begin(GL_QUADS);
    for (const Face& f : faces) {
        if (f.vertex[3] != 0 && faceValid(f)) {
            emitFace(*this, f, 4, out);
        }
    }
    out.end();
}

namespace {
// Forwards each call to immediate-mode OpenGL; inside glNewList with GL_COMPILE the calls are
// recorded, not drawn.
struct GLEmitter : Model::Emitter
{
    void begin(GLenum mode) override { glBegin(mode); }
    void end() override { glEnd(); }
    void color(const float* rgb) override { glColor3fv(rgb); }
    void normal(const float* n) override { glNormal3fv(n); }
    void vertex(const float* v) override { glVertex3fv(v); }
};
}  // namespace

void Model::compile()
{
    // With DataOnly::enabled no OpenGL call is made; displayList 0 makes draw do nothing.
    if (DataOnly::enabled) {
        displayList = 0;
        return;
    }
    // Each call takes a fresh list name, including calls from reload.
    displayList = glGenLists(1);
    glNewList(displayList, GL_COMPILE);
    GLEmitter gl;
    emit(gl);
    glEndList();
}

void Model::draw()
{
    if (displayList != 0) {
        glCallList(displayList);
    }
}

// Rebuilds the list from the kept arrays, because the window's new context does not have the
// earlier list.
void Model::reload()
{
    compile();
}
