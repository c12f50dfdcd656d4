#pragma once
// GLSL sources, written once as GLSL ES 3.00; GlProgram swaps the version line for desktop 330 core.

namespace wx::GlShaderSources {

extern const char* const kLightTerms;  ///< the lighting's uniforms and terms (either stage)
extern const char* const kMeshVertex;  ///< lit meshes, instanced model matrices
extern const char* const kLighting;    ///< shared lighting and fog functions (fragment)
extern const char* const kStandardFragment;
extern const char* const kUnlitFragment;
extern const char* const kCandleFragment;
extern const char* const kPoolFragment;
extern const char* const kTextVertex;  ///< world and screen text
extern const char* const kTextFragment;
extern const char* const kScreenVertex;  ///< screen quads and the background picture
extern const char* const kScreenFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

}  // namespace wx::GlShaderSources
