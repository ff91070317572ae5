#pragma once
// The OpenGL ES 2.0 function table. Mesa hands out an ES 3.2 context headless,
// and a desktop driver may offer more still; the renderer calls GL only through
// this table, which holds exactly the ES 2.0 / WebGL 1 entry points it uses, so
// nothing newer can slip in. The prototypes of <GLES2/gl2.h> are switched off:
// a direct glXxx call does not compile.
//
// Include only from engine/platform and from engine/render implementation files.
#define GL_GLES_PROTOTYPES 0
#include <GLES2/gl2.h>

#include <string>

namespace Engine::Gl {

#define SA_GLES2_FUNCTIONS(X)                                   \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                    \
    X(PFNGLATTACHSHADERPROC, AttachShader)                      \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)          \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                          \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)              \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                        \
    X(PFNGLBLENDEQUATIONPROC, BlendEquation)                    \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)            \
    X(PFNGLBUFFERDATAPROC, BufferData)                          \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                    \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)  \
    X(PFNGLCLEARPROC, Clear)                                    \
    X(PFNGLCLEARCOLORPROC, ClearColor)                          \
    X(PFNGLCLEARSTENCILPROC, ClearStencil)                      \
    X(PFNGLCOLORMASKPROC, ColorMask)                            \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                    \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                    \
    X(PFNGLCREATESHADERPROC, CreateShader)                      \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                    \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)          \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                    \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)        \
    X(PFNGLDELETESHADERPROC, DeleteShader)                      \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                  \
    X(PFNGLDEPTHMASKPROC, DepthMask)                            \
    X(PFNGLDISABLEPROC, Disable)                                \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray) \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                      \
    X(PFNGLENABLEPROC, Enable)                                  \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) \
    X(PFNGLFINISHPROC, Finish)                                  \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer) \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)      \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                          \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)              \
    X(PFNGLGENTEXTURESPROC, GenTextures)                        \
    X(PFNGLGETERRORPROC, GetError)                              \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                        \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)            \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                      \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)              \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                        \
    X(PFNGLGETSTRINGPROC, GetString)                            \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)          \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                        \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                        \
    X(PFNGLREADPIXELSPROC, ReadPixels)                          \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)        \
    X(PFNGLSCISSORPROC, Scissor)                                \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                      \
    X(PFNGLSTENCILFUNCPROC, StencilFunc)                        \
    X(PFNGLSTENCILMASKPROC, StencilMask)                        \
    X(PFNGLSTENCILOPPROC, StencilOp)                            \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                          \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                    \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                    \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                            \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                            \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                            \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)              \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                          \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)        \
    X(PFNGLVIEWPORTPROC, Viewport)

struct Api {
#define SA_GLES2_FIELD(type, name) type name = nullptr;
    SA_GLES2_FUNCTIONS(SA_GLES2_FIELD)
#undef SA_GLES2_FIELD
};

using GetProcAddressFn = void* (*)(const char* name);

// Fills the process's table from the current context. False, with the missing
// entry points named in `error`, when any is absent; the table is then cleared.
bool Load(GetProcAddressFn getProc, std::string& error);
// Empties the table (the context is gone).
void Unload();
bool IsLoaded();
// Counts successful loads: GL names made under an older generation belong to
// a context that is gone.
unsigned Generation();

// The process's table. One GL context per process: the game and the tests draw
// on a single thread into a single context.
const Api& Get();

}  // namespace Engine::Gl
