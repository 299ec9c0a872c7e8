/*
 * Uploads each ImGui draw list into one shared pair of buffers and draws its commands as clipped,
 * blended triangles in the order given, so later ones cover earlier ones. The constructor records
 * the vertex layout and the sampler once, and drawing only binds them, so a GL context must be
 * current from construction to destruction. The shader program is the caller's and must use the
 * attribute slots fixed in Program::Build.
 */
#include "engine/render/UiRenderer.h"

#include <imgui.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine::render {

UiRenderer::UiRenderer() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  // Slots 0, 3 and 2 are aPos, aUV and aColor. ImGui's positions have two floats where the shader
  // takes three; GL fills the missing z with 0.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  glEnableVertexAttribArray(2);
  // Normalised, so a colour byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);
  glGenSamplers(1, &sampler_);
  glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

UiRenderer::~UiRenderer() {
  glDeleteSamplers(1, &sampler_);
  glDeleteBuffers(1, &ibo_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

int UiRenderer::Draw(const Program& textured, const ImDrawData* data, const Target& target) {
  if (!data || data->CmdListsCount == 0) return 0;
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glViewport(0, 0, target.width, target.height);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(textured.Id());
  // Bottom and top are swapped to put y = 0 at the top edge, as ImGui counts it.
  const glm::mat4 proj = glm::ortho(0.0f, static_cast<float>(target.width), static_cast<float>(target.height), 0.0f);
  glUniformMatrix4fv(textured.Uniform("uProj"), 1, GL_FALSE, glm::value_ptr(proj));
  glUniform1f(textured.Uniform("uAlphaCut"), 0.0f);
  glUniform1i(textured.Uniform("uTex"), 0);
  glActiveTexture(GL_TEXTURE0);
  // A bound sampler overrides the texture's own filter settings on this unit. It is unbound at the
  // end, or later draws on unit 0 would lose their mipmaps.
  glBindSampler(0, sampler_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);  // not part of the vertex array's state
  int calls = 0;
  const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(static_cast<size_t>(list->VtxBuffer.Size) * sizeof(ImDrawVert)),
                 list->VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(static_cast<size_t>(list->IdxBuffer.Size) * sizeof(ImDrawIdx)),
                 list->IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback) continue;
      const ImVec4 clip = cmd.ClipRect;
      // An empty clip shows nothing, and a negative width or height would be a GL error in
      // glScissor.
      if (clip.z <= clip.x || clip.w <= clip.y) continue;
      // ImGui measures the clip from the top and GL from the bottom: on a target 720 high, a clip
      // from y = 100 to 300 starts at 420 and is 200 high.
      glScissor(static_cast<GLint>(clip.x), static_cast<GLint>(static_cast<float>(target.height) - clip.w),
                static_cast<GLsizei>(clip.z - clip.x), static_cast<GLsizei>(clip.w - clip.y));
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType,
                     reinterpret_cast<void*>(static_cast<intptr_t>(cmd.IdxOffset * sizeof(ImDrawIdx))));
      ++calls;
    }
  }
  // Depth testing and face culling stay off on return, so a 3D pass that follows has to enable
  // what it needs.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindSampler(0, 0);
  glBindVertexArray(0);
  return calls;
}

}  // namespace engine::render
