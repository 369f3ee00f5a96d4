/*
 * Draws a frame in passes over lists that are rebuilt each time. collect fills opaque_, blended_
 * and casters_ and offers solid objects to batches_; draw then sorts the lists and renders the
 * shadow map, the opaque surfaces, the sky, the see-through surfaces and the particles, in that
 * order. upload keeps mesh buffers in meshes_, keyed by the mesh's address. The lists hold plain
 * pointers into that map, so dropUnusedMeshes must not run between collect and the last submit.
 * Shaders come from shaderFor, which also puts them in use, and submit relies on that.
 */
#include "engine/render/gl/scene_renderer.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <limits>

#include "engine/core/log.h"
#include "engine/render/light.h"
#include "engine/render/mesh_components.h"
#include "engine/render/screen_shake.h"
#include "engine/scene/camera.h"
#include "engine/scene/world.h"

namespace cv {
namespace {

// Light and fog are worked out at the corners and blended across each triangle: the meshes
// are low-poly and mostly flat-shaded, so this looks the same, and it leaves the pixel shader
// two look-ups and a few sums, which is what a software renderer spends its frame on.
// After the shader head (gl_api.h) and the defines of the surface's features: PICTURE (a texture to look up),
// HIGHLIGHT (specular) and, for surfaces with clear texels, ALPHA_CUT.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormal;
uniform vec4 uColor;
uniform vec2 uTiling;
uniform vec2 uOffset;
uniform float uWorldTiling;
uniform vec2 uSpecular;    // strength, shininess
uniform mat4 uShadowMatrix;
uniform vec3 uLightDir;    // the way the light travels
uniform vec3 uLightColor;  // black when the light is off
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform vec2 uFogRange;
uniform vec3 uFogColor;
out vec4 vInShade;  // the surface's colour in the sky's light alone; a: its alpha
out vec3 vInSun;    // what the sunlight adds
// xyz: the place in the shadow map; w: the fog, 0 at its start, 1 at its end (clamped per
// pixel, so exact on large triangles).
out vec4 vShadowFog;
// Colours the same for the whole draw, as flat inputs: a software renderer reads a uniform
// again for every block of pixels, a flat input costs less.
flat out vec3 vFogColor;
#ifdef PICTURE
out vec2 vUv;
#endif
#ifdef HIGHLIGHT
out float vHighlight;  // the strength of the sun's highlight
flat out vec3 vLightColor;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormal * aNormal);
    vec4 color = uColor * aColor;
#ifdef PICTURE
    if (uWorldTiling > 0.0) {
        // Floors from above, walls from the side they face most.
        vec3 a = abs(n);
        vec2 planar = a.y >= a.x && a.y >= a.z ? world.xz : (a.x >= a.z ? world.zy : world.xy);
        vUv = planar / uWorldTiling + uOffset;
    } else {
        // Pictures keep their top row at v = 0, so a shift up in v is one down the picture's rows.
        vUv = vec2(aUv.x, 1.0 - aUv.y) * uTiling + vec2(uOffset.x, -uOffset.y);
    }
#endif
    // Surfaces facing down get a little less of the sky's light.
    vInShade = vec4(color.rgb * uAmbient * (0.8 + 0.2 * n.y), color.a);
    vec3 toLight = -uLightDir;
    float diffuse = max(dot(n, toLight), 0.0);
#ifdef HIGHLIGHT
    vec3 toEye = normalize(uCamera - world.xyz);
    vHighlight = diffuse > 0.0 ? pow(max(dot(n, normalize(toLight + toEye)), 0.0), uSpecular.y) * uSpecular.x : 0.0;
    vLightColor = uLightColor;
#endif
    vInSun = color.rgb * uLightColor * diffuse;
    gl_Position = uViewProj * world;
    // The fog goes by the distance along the view (clip w), which blends exactly.
    vShadowFog = vec4((uShadowMatrix * world).xyz, (gl_Position.w - uFogRange.x) / (uFogRange.y - uFogRange.x));
    vFogColor = uFogColor;
}
)";

// Shadow scales only the sun's part and the highlight, so a fully shaded pixel still shows the
// sky's light. The 0.0001 taken off the depth stops surfaces shadowing themselves through
// rounding; over the light's depth range of 300 units it comes to 0.03 units. The fade at the
// map's rim starts at 0.85 and is half done at 0.925.
const char* kFragment = R"(
in vec4 vInShade;
in vec3 vInSun;
in vec4 vShadowFog;
flat in vec3 vFogColor;
#ifdef PICTURE
in vec2 vUv;
#endif
#ifdef HIGHLIGHT
in float vHighlight;
flat in vec3 vLightColor;
#endif
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

float lightReaching() {
    vec3 vShadow = vShadowFog.xyz;
    // Without shadows, the shadow matrix puts everything past the map's far end.
    if (vShadow.z >= 1.0) return 1.0;
    vec2 edge = abs(vShadow.xy * 2.0 - 1.0);
    // One filtered look-up compares four texels: soft enough edges at a quarter of the cost.
    // The fade has reached full light at the map's edge, so nothing outside it is shadowed.
    float lit = texture(uShadowMap, vec3(vShadow.xy, vShadow.z - 0.0001));
    // The outer 15% of the map's half-width fade out (written out: a software renderer reads
    // a uniform again for every block of pixels).
    return mix(lit, 1.0, smoothstep(0.85, 1.0, max(edge.x, edge.y)));
}

void main() {
#ifdef PICTURE
    vec4 picture = texture(uTexture, vUv);
#else
    const vec4 picture = vec4(1.0);
#endif
    float alpha = vInShade.a * picture.a;
#ifdef ALPHA_CUT
    if (alpha < 0.5) discard;  // a picture's clear corners
#endif
    float light = lightReaching();
    vec3 lit = picture.rgb * (vInShade.rgb + vInSun * light);
#ifdef HIGHLIGHT
    lit += vLightColor * (vHighlight * light);
#endif
    fragColor = vec4(mix(lit, vFogColor, clamp(vShadowFog.w, 0.0, 1.0)), alpha);
}
)";

// Whether a sphere reaches inside all planes (pointing inwards).
bool inside(const Planes& planes, const vec3& centre, float radius) {
    // The planes are not normalised, so the radius is scaled by the normal's length instead. With
    // the plane (0, 0, 2, 4), a centre at z = -3 gives -2, and a radius of 1 gives a limit of -2:
    // the sphere only touches the plane and counts as outside. A sphere near a corner of the view
    // may pass although it is not visible, which costs a draw but loses nothing.
    for (const vec4& p : planes)
        if (glm::dot(vec3(p), centre) + p.w <= -radius * glm::length(vec3(p))) return false;
    return true;
}

// How wide a coarse copy's cell may look, in pixels, for it to be drawn instead of the shape.
constexpr float kCoarsePixels = 4;

// Texels of the shadow map along each side.
constexpr int kShadowMapSize = 1024;

}  // namespace

void SceneRenderer::MeshShader::build(unsigned features) {
    // The defines must stand before the shader text, whose #ifdef blocks read them. Features 5,
    // for example, gives PICTURE and ALPHA_CUT.
    const std::string head = std::string(features & kPicture ? "#define PICTURE\n" : "") +
                             (features & kHighlight ? "#define HIGHLIGHT\n" : "") +
                             (features & kAlphaCut ? "#define ALPHA_CUT\n" : "");
    std::string error;
    if (!program.build((head + kVertex).c_str(), (head + kFragment).c_str(), error))
        Log::error("the mesh shader does not build: " + error);
    uModel = program.uniform("uModel");
    uViewProj = program.uniform("uViewProj");
    uNormal = program.uniform("uNormal");
    uColor = program.uniform("uColor");
    uTiling = program.uniform("uTiling");
    uOffset = program.uniform("uOffset");
    uWorldTiling = program.uniform("uWorldTiling");
    uSpecular = program.uniform("uSpecular");
    uShadowMatrix = program.uniform("uShadowMatrix");
    uLightDir = program.uniform("uLightDir");
    uLightColor = program.uniform("uLightColor");
    uAmbient = program.uniform("uAmbient");
    uCamera = program.uniform("uCamera");
    uFogColor = program.uniform("uFogColor");
    uFogRange = program.uniform("uFogRange");
    // glUniform1i writes to the program in use, so this has to come first. The units set here, 0
    // for the picture and 1 for the shadow map, must match the ones draw and setSurface bind to.
    program.use();
    glUniform1i(program.uniform("uTexture"), 0);
    glUniform1i(program.uniform("uShadowMap"), 1);
}

SceneRenderer::SceneRenderer() : shadows_(kShadowMapSize) {
    // The index is the feature mask itself, so the eight slots cover every mix of the three bits,
    // and shaderFor can look a shader up without searching.
    for (unsigned features = 0; features < shaders_.size(); ++features) shaders_[features].build(features);
}

const SceneRenderer::MeshShader& SceneRenderer::shaderFor(const Surface& s) const {
    // A textured surface without specular but with clear texels gives 1 | 0 | 4 = 5. The order of
    // the bits must stay the same as in build.
    const MeshShader& shader =
        shaders_[(s.picture ? kPicture : 0) | (s.specular > 0 ? kHighlight : 0) | (s.alphaCut ? kAlphaCut : 0)];
    shader.program.use();
    return shader;
}

SceneRenderer::~SceneRenderer() {
    for (auto& [key, mesh] : meshes_) mesh.buffers.release();
}

// An entry goes once its weak pointer has expired, that is, when no shared owner of the mesh is
// left. The buffers are released before the entry that holds their names is erased, and erase
// hands back the next entry to carry on from.
void SceneRenderer::dropUnusedMeshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (!it->second.source.expired()) {
            ++it;
            continue;
        }
        it->second.buffers.release();
        it = meshes_.erase(it);
    }
}

const SceneRenderer::GpuMesh& SceneRenderer::upload(const std::shared_ptr<const Mesh>& mesh) {
    // A new address gets an empty entry here, whose vao of 0 leads on to the upload. Entries of a
    // std::map do not move when others are added, so references returned earlier in the frame stay
    // valid.
    GpuMesh& gpu = meshes_[mesh.get()];
    // An address seen before may belong to a mesh that has gone since.
    if (gpu.buffers.vao && gpu.source.lock() == mesh) return gpu;
    // Only the mesh's identity is compared above, so vertices changed in place after the first
    // upload do not reach the GPU.
    gpu.source = mesh;
    gpu.count = static_cast<GLsizei>(mesh->indices.size());
    // The bounds start inside out, so the first vertex sets both of them.
    vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    gpu.clearCorners = false;
    for (const Vertex& v : mesh->vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        // The same limit of 0.5 as the shader's ALPHA_CUT test, so a mesh with such corners gets
        // the shader that drops them.
        gpu.clearCorners = gpu.clearCorners || v.color.w < 0.5f;
    }
    // The sphere goes round the bounding box: corners at (-1, 0, 0) and (3, 0, 0) give the centre
    // (1, 0, 0) and a radius of 2.
    gpu.centre = (lo + hi) * 0.5f;
    gpu.radius = glm::length(hi - lo) * 0.5f;
    gpu.buffers.upload(mesh->vertices, mesh->indices);
    return gpu;
}

void SceneRenderer::draw(World& world, const Camera* camera, int width, int height, TextureCache& textures) {
    const RenderSettings& settings = RenderSettings::current();
    // With the sky on, the clear colour is the fog's, because Sky::draw leaves the rows below its
    // lowest one untouched and they keep this colour.
    const vec4 background = !camera        ? vec4(0.2f, 0.2f, 0.2f, 1)
                            : settings.sky ? settings.fogColor
                                           : camera->backgroundColor;
    glViewport(0, 0, width, height);
    glClearColor(background.x, background.y, background.z, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Leaving only after the clear means a view without a camera still shows a plain background.
    // The size check also keeps the aspect ratio below from dividing by zero.
    if (!camera || width <= 0 || height <= 0) return;

    const vec3 cameraPos = camera->transform().position();
    const glm::mat4 view = ScreenShake::viewTurn(world, cameraPos) * camera->viewMatrix();
    const bool viewMirrors = glm::determinant(glm::mat3(view)) < 0;
    const glm::mat4 projection = camera->projectionMatrix(static_cast<float>(width) / static_cast<float>(height));
    const glm::mat4 viewProj = projection * view;
    const Light* light = Light::main();
    const vec3 lightDir = light ? light->transform().forward() : vec3(0, -1, 0);
    const vec3 lightColor = light ? vec3(light->color) * light->intensity : vec3(0.0f);
    // The shader divides by end minus start, so the end is kept at least a little past the start.
    // With fog off, a point 100 away gives (100 - 1e30) / 1e30, about -1, which the pixel shader
    // clamps to no fog.
    const FogLook fog{vec3(settings.fogColor),
                      settings.fog ? vec2(settings.fogStart, std::max(settings.fogEnd, settings.fogStart + 1e-3f))
                                   : vec2(1e30f, 2e30f)};
    const bool shadows = light && settings.shadows && shadows_.available() && settings.shadowDistance > 0;
    if (shadows) {
        // The square of shadows lies mostly ahead of the camera, where the view is.
        const float radius = settings.shadowDistance * 0.5f;
        shadows_.fit(lightDir, cameraPos + camera->transform().forward() * radius * 0.8f, radius);
    }

    // The view's six planes (left, right, bottom, top, near, far), pointing inwards, and the
    // fog's end: past it (by the distance along the view, as the fog goes) all is fog colour.
    const glm::mat4 m = glm::transpose(viewProj);
    // glm indexes by column first, so this picks out the view matrix's third row. With a fog end
    // of 60, a point 70 ahead gives -70 + 60 = -10 and is culled unless its sphere's radius is
    // over 10.
    const vec4 ahead(view[0][2], view[1][2], view[2][2], view[3][2]);  // minus the distance along the view
    // After the transpose, m[i] is row i of the matrix. A point is in view where -w <= x <= w in
    // clip space, and likewise for y and z, which gives row 3 plus or minus each other row.
    // Without fog the last plane gives 1 for every point and so culls nothing.
    const Planes planes = {m[3] + m[0],
                           m[3] - m[0],
                           m[3] + m[1],
                           m[3] - m[1],
                           m[3] + m[2],
                           m[3] - m[2],
                           settings.fog ? vec4(vec3(ahead), ahead.w + fog.range.y) : vec4(0, 0, 0, 1)};
    collect(world, planes, cameraPos, shadows, textures);
    std::sort(opaque_.begin(), opaque_.end(), [](const Draw& a, const Draw& b) {
        return a.surface.texture != b.surface.texture ? a.surface.texture < b.surface.texture : a.distance < b.distance;
    });
    // Distances are measured to the near side of the bounding sphere and stop at 0, so objects
    // whose spheres hold the camera are equal here and come in no fixed order.
    std::sort(blended_.begin(), blended_.end(), [](const Draw& a, const Draw& b) { return a.distance > b.distance; });

    if (shadows) {
        // The shadow pass binds its own framebuffer and viewport. The target bound by the caller
        // is remembered here and put back afterwards, since it need not be framebuffer 0.
        GLint target = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
        shadows_.begin();
        for (const Caster& c : casters_) shadows_.drawCaster(c.model, c.mesh->buffers.vao, c.mesh->count);
        // Casters are chosen by the shadow square and not by the view's planes, because scenery
        // off screen can still throw a shadow into the picture. The view makes its own selection
        // further down, after these runs are drawn.
        batches_.select(
            [this](const vec3& centre, float radius, float) {
                return shadows_.covers(centre, radius) ? StaticBatches::Detail::Full : StaticBatches::Detail::None;
            },
            true);
        for (const auto& b : batches_.batches()) shadows_.drawRuns(b->buffers.vao, b->counts, b->starts);
        shadows_.end();
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        glViewport(0, 0, width, height);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Without shadows every point lies past the map's far end (depth 2), so nothing is shadowed.
    glm::mat4 shadowMatrix = shadows_.textureMatrix();
    if (!shadows) shadowMatrix = glm::mat4(vec4(0.0f), vec4(0.0f), vec4(0.0f), vec4(0, 0, 2, 1));
    // Uniform values belong to each program, so the frame's values go to all eight. A uniform that
    // a variant does not use has location -1, and GL ignores writes to it.
    for (const MeshShader& shader : shaders_) {
        shader.program.use();
        glUniformMatrix4fv(shader.uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(shader.uLightDir, 1, glm::value_ptr(lightDir));
        glUniform3fv(shader.uLightColor, 1, glm::value_ptr(lightColor));
        glUniform3fv(shader.uAmbient, 1, glm::value_ptr(vec3(settings.ambientColor)));
        glUniform3fv(shader.uCamera, 1, glm::value_ptr(cameraPos));
        glUniform3fv(shader.uFogColor, 1, glm::value_ptr(fog.color));
        glUniform2fv(shader.uFogRange, 1, glm::value_ptr(fog.range));
        glUniformMatrix4fv(shader.uShadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    }
    // The shadow map stays on unit 1 for the whole mesh pass. Unit 0 must be active again
    // afterwards, or setSurface would bind its pictures over the shadow map.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows_.texture());
    glActiveTexture(GL_TEXTURE0);
    // Far enough away, the coarse copy's cells look a few pixels wide, in the fog.
    const float pixelsPerRadian = projection[1][1] * static_cast<float>(height) * 0.5f;
    batches_.select(
        [&](const vec3& centre, float radius, float cell) {
            using Detail = StaticBatches::Detail;
            if (!inside(planes, centre, radius)) return Detail::None;
            const float distance = glm::distance(centre, cameraPos) - radius;
            // With a 90 degree field of view and a height of 720, a radian spans 360 pixels, so a
            // cell of 0.5 turns coarse beyond 45 units. Inside the sphere the distance is
            // negative, which always gives the full shape.
            return cell * pixelsPerRadian < kCoarsePixels * distance ? Detail::Coarse : Detail::Full;
        },
        false);
    // In the order of the sort, surfaces that drop texels last.
    for (const bool cuts : {false, true}) {
        for (const Draw& d : opaque_)
            if (d.surface.alphaCut == cuts) submit(shaderFor(d.surface), d, viewMirrors);
        for (const auto& b : batches_.batches())
            if (b->surface.alphaCut == cuts) submit(shaderFor(b->surface), *b, viewMirrors);
    }

    // The sky comes after the opaque surfaces, whose depths hide it, and before the see-through
    // ones: those write no depth, so a later sky would paint over them.
    if (settings.sky) {
        SkyLook look{vec3(settings.fogColor), vec3(settings.skyColor), -lightDir, lightColor, settings.sunSize};
        sky_.draw(look, viewProj, cameraPos, width, height);
    }

    // See-through surfaces blend with what is behind them, clear texels included.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are still tested against the opaque depths, but do not write their own,
    // so one never cuts away another.
    glDepthMask(GL_FALSE);
    for (const Draw& d : blended_) {
        // The copy only changes which shader is picked; submit still reads colour, tiling and
        // texture from the Draw itself.
        Surface blending = d.surface;
        blending.alphaCut = false;
        submit(shaderFor(blending), d, viewMirrors);
    }
    // submit leaves the winding of its last object behind. The depth mask matters to the next
    // frame as well, since glClear skips the depth buffer while the mask is off.
    glFrontFace(GL_CCW);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);

    particles_.draw(world, viewProj, view, cameraPos, fog, textures);
}

void SceneRenderer::collect(World& world, const Planes& planes, const vec3& cameraPos, bool shadows,
                            TextureCache& textures) {
    opaque_.clear();
    blended_.clear();
    casters_.clear();
    batches_.beginFrame();
    for (const auto& object : world.objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy()) continue;
        auto* renderer = object->getComponent<MeshRenderer>();
        auto* filter = renderer && renderer->enabled ? object->getComponent<MeshFilter>() : nullptr;
        if (!filter) continue;
        const std::shared_ptr<const Mesh>& mesh = filter->sharedMesh();
        if (!mesh || mesh->indices.empty()) continue;
        // The upload comes before the batch offer because the surface needs clearCorners, which is
        // found there.
        const GpuMesh& gpu = upload(mesh);
        const GlTexture& texture = textures.get(renderer->texture);
        // The exponent is kept at 1 or more because GLSL leaves pow(0, y) undefined for y <= 0. A
        // plain white texture counts as no picture, which saves the look-up.
        const Surface surface{renderer->color,
                              renderer->tiling,
                              renderer->offset,
                              renderer->worldTiling,
                              std::max(renderer->specular, 0.0f),
                              std::max(renderer->shininess, 1.0f),
                              texture.id,
                              texture.id != textures.white().id,
                              texture.clearTexels || gpu.clearCorners};
        const bool opaque = renderer->color.w >= 1;
        const glm::mat4 model = object->transform().localToWorldMatrix();
        // An object the batches accept skips everything below, including the shadow and view
        // tests, which draw makes for the batches through select.
        if (opaque && batches_.offer(*object, mesh, model, surface, renderer->castShadows)) continue;

        const vec3 centre = vec3(model * vec4(gpu.centre, 1));
        // The longest axis of the matrix scales the sphere: a scale of (1, 3, 2) turns a radius of
        // 2 into 6.
        const float scale =
            std::max({glm::length(vec3(model[0])), glm::length(vec3(model[1])), glm::length(vec3(model[2]))});
        const float radius = gpu.radius * scale;
        // This is tested before the view's planes, so an object outside the picture can still cast
        // its shadow into it. See-through objects cast none.
        if (shadows && renderer->castShadows && opaque && shadows_.covers(centre, radius))
            casters_.push_back({&gpu, model});
        if (!inside(planes, centre, radius)) continue;
        (opaque ? opaque_ : blended_)
            .push_back({&gpu, model, surface, std::max(glm::distance(centre, cameraPos) - radius, 0.0f)});
    }
    batches_.endFrame();
}

// Writes to the program in use and the active texture unit, so shader must be the one shaderFor
// has just returned, with unit 0 active.
void SceneRenderer::setSurface(const MeshShader& shader, const Surface& s) {
    glUniform4fv(shader.uColor, 1, glm::value_ptr(s.color));
    glUniform2fv(shader.uTiling, 1, glm::value_ptr(s.tiling));
    glUniform2fv(shader.uOffset, 1, glm::value_ptr(s.offset));
    glUniform1f(shader.uWorldTiling, s.worldTiling);
    glUniform2f(shader.uSpecular, s.specular, s.shininess);
    glBindTexture(GL_TEXTURE_2D, s.texture);
}

void SceneRenderer::submit(const MeshShader& shader, const Draw& d, bool viewMirrors) {
    // The inverse transpose keeps normals upright on their surface under an uneven scale: a scale
    // of (2, 1, 1) turns (1, 1, 0) into (0.5, 1, 0). The vertex shader brings the length back to
    // 1.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(d.model)));
    // A mirroring scale, or the mirroring view, turns the triangles round; both together cancel.
    glFrontFace((glm::determinant(glm::mat3(d.model)) < 0) != viewMirrors ? GL_CW : GL_CCW);
    glUniformMatrix4fv(shader.uModel, 1, GL_FALSE, glm::value_ptr(d.model));
    glUniformMatrix3fv(shader.uNormal, 1, GL_FALSE, glm::value_ptr(normal));
    setSurface(shader, d.surface);
    glBindVertexArray(d.mesh->buffers.vao);
    // The null pointer is an offset of 0 into the index buffer that the vertex array remembers.
    glDrawElements(GL_TRIANGLES, d.mesh->count, GL_UNSIGNED_INT, nullptr);
}

void SceneRenderer::submit(const MeshShader& shader, const StaticBatches::Batch& b, bool viewMirrors) {
    // No runs means that nothing of this batch was selected, so the state changes are saved too.
    if (b.counts.empty()) return;
    // Baked in world space, facing the usual way.
    glFrontFace(viewMirrors ? GL_CW : GL_CCW);
    const glm::mat4 identity(1.0f);
    glUniformMatrix4fv(shader.uModel, 1, GL_FALSE, glm::value_ptr(identity));
    glUniformMatrix3fv(shader.uNormal, 1, GL_FALSE, glm::value_ptr(glm::mat3(identity)));
    setSurface(shader, b.surface);
    glBindVertexArray(b.buffers.vao);
    drawTriangleRuns(b.counts, b.starts);
}

}  // namespace cv
