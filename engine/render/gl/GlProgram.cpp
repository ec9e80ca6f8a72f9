/*
 * Compiles a vertex and a fragment shader, links them and keeps just the program's handle. Each
 * failing step deletes the GL objects made so far before it throws, because a constructor that
 * throws never reaches its destructor.
 */
#include "engine/render/gl/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace engine {

namespace {

GLuint Compile(const std::string& name, GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // One zero byte more than the driver reports, so a length of 0 still gives a terminated, empty
    // string.
    std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    throw std::runtime_error("Failed to compile shader '" + name +
                             (type == GL_VERTEX_SHADER ? ".vert" : ".frag") + "': " + log.data());
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion and go with the program; doing it before the
  // status check covers the failing link too.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    glDeleteProgram(program);
    throw std::runtime_error("Failed to link shader '" + name + "': " + log.data());
  }
}

// Needs a current GL context that knows this program.
GlProgram::~GlProgram() { glDeleteProgram(program); }

}  // namespace engine
