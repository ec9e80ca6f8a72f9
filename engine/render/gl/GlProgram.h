// A linked GLSL ES 3.00 program; compile and link failures throw with the driver's log.
#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace engine {

class GlProgram {
 public:
  /// `name` only labels error messages.
  GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const { glUseProgram(program); }
  /// -1 when the program has no such active uniform (GL ignores writes to -1).
  GLint Uniform(const char* uniformName) const { return glGetUniformLocation(program, uniformName); }

 private:
  GLuint program = 0;
};

}  // namespace engine
