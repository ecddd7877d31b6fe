/*
 * Drains the pending GL errors, adds them to a count for the whole program and logs a call site
 * only the first time it reports one.
 */
#include "platform/gl/GlCheck.h"

#include <GLES3/gl3.h>

#include <set>
#include <string>

#include "platform/core/Log.h"

namespace sky::gl {
namespace {

std::uint64_t errors = 0;

const char* ErrorName(GLenum e) {
  switch (e) {
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    default: return "unknown GL error";
  }
}

}  // namespace

bool CheckErrors(const char* site) {
  // Keyed by the text of the site, so two places that pass the same name share one log line.
  static std::set<std::string> reportedSites;
  bool any = false;
  // A bounded loop: a lost context can keep reporting errors forever.
  for (int i = 0; i < 16; ++i) {
    // Each call returns and clears one error, and several may be pending, hence the loop.
    const GLenum e = glGetError();
    if (e == GL_NO_ERROR) break;
    any = true;
    ++errors;
    // insert reports true only for a new site; an error repeated every frame is still counted but
    // not logged again.
    if (reportedSites.insert(site).second) Debug::LogError(std::string("OpenGL error ") + ErrorName(e) + " after " + site);
  }
  return any;
}

std::uint64_t ErrorCount() { return errors; }

}  // namespace sky::gl
