/*
 * Draws a world's meshes, sky and particles as one camera sees them, into the framebuffer bound at
 * the time. Each frame, collect walks the objects, uploads meshes not yet on the GPU and fills
 * lists of opaque surfaces, blended surfaces and shadow casters. The shadow map is drawn first,
 * then opaque surfaces, sky, blended surfaces and particles, because the later ones rely on the
 * depth and colours already there. The lists point into the mesh cache, so cached meshes must stay
 * put until the frame is done.
 */
#include "platform/render/gl/scene_renderer.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <limits>

#include "platform/core/log.h"
#include "platform/render/light.h"
#include "platform/render/mesh_components.h"
#include "platform/render/screen_shake.h"
#include "platform/scene/camera.h"
#include "platform/scene/world.h"

namespace cv {
namespace {

// Light and fog are worked out at the corners and blended across each triangle: the meshes
// are low-poly and mostly flat-shaded, so this looks the same, and it leaves the pixel shader
// two look-ups and a few sums, which is what a software renderer spends its frame on.
const char* kVertex = R"(#version 330 core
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
out vec2 vUv;
out vec4 vColor;
out vec3 vShadow;
out vec3 vAmbient;
out vec4 vSun;   // the sunlight on the surface; a: the strength of its highlight
out float vFog;  // 0 at the fog's start, 1 at its end (clamped per pixel, so exact on large triangles)
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormal * aNormal);
    vColor = uColor * aColor;
    if (uWorldTiling > 0.0) {
        // Floors from above, walls from the side they face most.
        vec3 a = abs(n);
        vec2 planar = a.y >= a.x && a.y >= a.z ? world.xz : (a.x >= a.z ? world.zy : world.xy);
        vUv = planar / uWorldTiling + uOffset;
    } else {
        // Pictures keep their top row at v = 0, so a shift up in v is one down the picture's rows.
        vUv = vec2(aUv.x, 1.0 - aUv.y) * uTiling + vec2(uOffset.x, -uOffset.y);
    }
    vShadow = (uShadowMatrix * world).xyz;
    // Surfaces facing down get a little less of the sky's light.
    vAmbient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 toLight = -uLightDir;
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 toEye = normalize(uCamera - world.xyz);
    float highlight = diffuse > 0.0 ? pow(max(dot(n, normalize(toLight + toEye)), 0.0), uSpecular.y) * uSpecular.x : 0.0;
    vSun = vec4(uLightColor * diffuse, highlight);
    gl_Position = uViewProj * world;
    // The fog goes by the distance along the view (clip w), which blends exactly.
    vFog = (gl_Position.w - uFogRange.x) / (uFogRange.y - uFogRange.x);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vShadow;
in vec3 vAmbient;
in vec4 vSun;
in float vFog;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform bool uShadowOn;
uniform float uShadowFade;  // share of the map's half-width where shadows fade out
uniform float uAlphaCut;    // opaque surfaces drop texels below it (a picture's clear corners)
uniform vec3 uLightColor;
uniform vec3 uFogColor;
out vec4 fragColor;

float lightReaching() {
    if (!uShadowOn || vShadow.z >= 1.0) return 1.0;
    vec2 edge = abs(vShadow.xy * 2.0 - 1.0);
    // One filtered look-up compares four texels: soft enough edges at a quarter of the cost.
    // The fade has reached full light at the map's edge, so nothing outside it is shadowed.
    float lit = texture(uShadowMap, vec3(vShadow.xy, vShadow.z - 0.0001));
    return mix(lit, 1.0, smoothstep(1.0 - uShadowFade, 1.0, max(edge.x, edge.y)));
}

void main() {
    vec4 base = vColor * texture(uTexture, vUv);
    if (base.a < uAlphaCut) discard;
    float light = lightReaching();
    vec3 lit = base.rgb * (vAmbient + vSun.rgb * light) + uLightColor * (vSun.a * light);
    fragColor = vec4(mix(lit, uFogColor, clamp(vFog, 0.0, 1.0)), base.a);
}
)";

// Texels of the shadow map along each side.
constexpr int kShadowMapSize = 1024;

} // namespace

// Needs a current GL context. Uniform locations are looked up once here, since they stay fixed for
// a linked program.
SceneRenderer::SceneRenderer() : shadows_(kShadowMapSize) {
    std::string error;
    if (!program_.build(kVertex, kFragment, error)) Log::error("the mesh shader does not build: " + error);
    uModel_ = program_.uniform("uModel");
    uViewProj_ = program_.uniform("uViewProj");
    uNormal_ = program_.uniform("uNormal");
    uColor_ = program_.uniform("uColor");
    uTiling_ = program_.uniform("uTiling");
    uOffset_ = program_.uniform("uOffset");
    uWorldTiling_ = program_.uniform("uWorldTiling");
    uSpecular_ = program_.uniform("uSpecular");
    uAlphaCut_ = program_.uniform("uAlphaCut");
    uShadowMatrix_ = program_.uniform("uShadowMatrix");
    uShadowOn_ = program_.uniform("uShadowOn");
    uShadowFade_ = program_.uniform("uShadowFade");
    uLightDir_ = program_.uniform("uLightDir");
    uLightColor_ = program_.uniform("uLightColor");
    uAmbient_ = program_.uniform("uAmbient");
    uCamera_ = program_.uniform("uCamera");
    uFogColor_ = program_.uniform("uFogColor");
    uFogRange_ = program_.uniform("uFogRange");
    // glUniform calls act on the program in use, so it has to be bound before the samplers are
    // set. The units hold for the program's life: 0 for the surface texture, which submit binds,
    // and 1 for the shadow map, which draw binds.
    program_.use();
    glUniform1i(program_.uniform("uTexture"), 0);
    glUniform1i(program_.uniform("uShadowMap"), 1);
}

// The GL context must still be current, as the buffers are deleted through it.
SceneRenderer::~SceneRenderer() {
    for (auto& [key, mesh] : meshes_) release(mesh);
}

void SceneRenderer::release(GpuMesh& mesh) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteBuffers(1, &mesh.ibo);
}

// Frees the buffers of meshes that nobody owns any more; the cache holds weak references, so it
// does not keep them alive itself. Call it between frames, because the draw lists hold pointers to
// these entries.
void SceneRenderer::dropUnusedMeshes() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (!it->second.source.expired()) {
            ++it;
            continue;
        }
        release(it->second);
        // Erasing ends the iterator, so the loop goes on from the one returned.
        it = meshes_.erase(it);
    }
}

// Returns the GPU copy of a mesh, making it on first sight. The cache goes by address and owner,
// not by contents, so changes made in place to a mesh already uploaded are not picked up. The
// returned reference is kept in the draw lists while further meshes are added, so the container
// must not move its entries.
const SceneRenderer::GpuMesh& SceneRenderer::upload(const std::shared_ptr<const Mesh>& mesh) {
    GpuMesh& gpu = meshes_[mesh.get()];
    // An address seen before may belong to a mesh that has gone since.
    if (gpu.vao && gpu.source.lock() == mesh) return gpu;
    // A different mesh now lives at this address; the old buffers go before their names are
    // overwritten.
    if (gpu.vao) release(gpu);
    gpu.source = mesh;
    gpu.count = static_cast<GLsizei>(mesh->indices.size());
    vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Vertex& v : mesh->vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // A sphere around the bounding box, for the view and shadow tests in collect. A box of 2 x 2 x
    // 1 has a diagonal of 3, so the radius is 1.5.
    gpu.centre = (lo + hi) * 0.5f;
    gpu.radius = glm::length(hi - lo) * 0.5f;
    glGenVertexArrays(1, &gpu.vao);
    // The vertex array records the index buffer binding and the attribute layout made below, so it
    // must be bound first. Drawing then needs only the vertex array.
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)), mesh->vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &gpu.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(unsigned)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    // Attribute numbers 0 to 3 must match the layout locations in the vertex shader.
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    return gpu;
}

// Renders one frame at the given size. Without a camera it only clears to grey. Meshes, sky and
// particles share one view and projection, and the framebuffer bound on entry gets the picture.
void SceneRenderer::draw(World& world, const Camera* camera, int width, int height, TextureCache& textures) {
    const RenderSettings& settings = RenderSettings::current();
    const vec4 background = !camera ? vec4(0.2f, 0.2f, 0.2f, 1) : settings.sky ? settings.fogColor : camera->backgroundColor;
    glViewport(0, 0, width, height);
    glClearColor(background.x, background.y, background.z, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A zero height would also break the aspect ratio below.
    if (!camera || width <= 0 || height <= 0) return;

    const vec3 cameraPos = camera->transform().position();
    // The shake is applied after the camera's own view matrix. cameraPos stays the unshaken
    // position, which the highlights and sorting distances use.
    const glm::mat4 view = ScreenShake::viewTurn(world, cameraPos) * camera->viewMatrix();
    // A negative determinant means the view flips handedness, which reverses the winding of
    // triangles; submit makes up for it.
    const bool viewMirrors = glm::determinant(glm::mat3(view)) < 0;
    const glm::mat4 viewProj = camera->projectionMatrix(static_cast<float>(width) / static_cast<float>(height)) * view;
    const Light* light = Light::main();
    const vec3 lightDir = light ? light->transform().forward() : vec3(0, -1, 0);
    // Without a light the colour is black, which removes both sunlight and highlights; the
    // direction is then just a valid placeholder for the shader.
    const vec3 lightColor = light ? vec3(light->color) * light->intensity : vec3(0.0f);
    // The shader divides by end minus start, so the end is pushed past the start: 10 and 10 become
    // 10 and 10.001. With fog off the range begins at 1e30, so a surface at distance 5 gets about
    // -1, which clamps to no fog.
    const FogLook fog{vec3(settings.fogColor), settings.fog ? vec2(settings.fogStart, std::max(settings.fogEnd, settings.fogStart + 1e-3f))
                                                            : vec2(1e30f, 2e30f)};
    const bool shadows = light && settings.shadows && shadows_.available() && settings.shadowDistance > 0;
    if (shadows) {
        // The square of shadows lies mostly ahead of the camera, where the view is.
        const float radius = settings.shadowDistance * 0.5f;
        // With a shadowDistance of 40 the radius is 20 and the centre lies 16 along the camera's
        // forward direction. The fit comes before collect, which asks the map which objects it
        // covers.
        shadows_.fit(lightDir, cameraPos + camera->transform().forward() * radius * 0.8f, radius);
    }

    collect(world, viewProj, cameraPos, shadows, textures);
    // Surfaces with the same texture end up together, and within a texture the nearest come first,
    // so the depth test can reject hidden pixels before they are shaded.
    std::sort(opaque_.begin(), opaque_.end(), [](const Draw& a, const Draw& b) {
        return a.texture != b.texture ? a.texture < b.texture : a.distance < b.distance;
    });
    // Farthest first, because blending mixes with what is already drawn and so depends on the
    // order.
    std::sort(blended_.begin(), blended_.end(), [](const Draw& a, const Draw& b) { return a.distance > b.distance; });

    if (shadows) {
        // The caller may have bound an offscreen framebuffer, so the current one is remembered and
        // not assumed to be the window's. The viewport is put back along with it.
        GLint target = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
        shadows_.begin();
        for (const Caster& c : casters_) shadows_.drawCaster(c.model, c.mesh->vao, c.mesh->count);
        shadows_.end();
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        glViewport(0, 0, width, height);
    }

    // Set anew each frame, because the other passes and submit change GL state.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    program_.use();
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(uLightDir_, 1, glm::value_ptr(lightDir));
    glUniform3fv(uLightColor_, 1, glm::value_ptr(lightColor));
    glUniform3fv(uAmbient_, 1, glm::value_ptr(vec3(settings.ambientColor)));
    glUniform3fv(uCamera_, 1, glm::value_ptr(cameraPos));
    glUniform3fv(uFogColor_, 1, glm::value_ptr(fog.color));
    glUniform2fv(uFogRange_, 1, glm::value_ptr(fog.range));
    glUniform1i(uShadowOn_, shadows ? 1 : 0);
    glUniform1f(uShadowFade_, 0.15f);
    glUniformMatrix4fv(uShadowMatrix_, 1, GL_FALSE, glm::value_ptr(shadows_.textureMatrix()));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows_.texture());
    // Unit 0 must be active again, since submit binds its texture to whichever unit is current.
    glActiveTexture(GL_TEXTURE0);
    // For opaque surfaces a pixel with a combined alpha of 0.4 is dropped and one of 0.6 is drawn
    // solid. The cut goes back to 0 for the blended ones, which need their faint pixels.
    glUniform1f(uAlphaCut_, 0.5f);
    for (const Draw& d : opaque_) submit(d, viewMirrors);
    glUniform1f(uAlphaCut_, 0.0f);

    if (settings.sky) {
        SkyLook look{vec3(settings.fogColor), vec3(settings.skyColor), -lightDir, lightColor, settings.sunSize};
        // Drawn before the blended surfaces, so that they have the sky behind them to mix with.
        sky_.draw(look, viewProj, cameraPos, width, height);
        // The sky pass may leave another program in use, while submit sets uniforms of this one.
        program_.use();
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still hidden by opaque ones but write no depth, so they do not cut
    // holes into each other or into what is drawn after them.
    glDepthMask(GL_FALSE);
    for (const Draw& d : blended_) submit(d, viewMirrors);
    // submit may have left the winding reversed for a mirrored object.
    glFrontFace(GL_CCW);
    // glClear obeys the depth mask, so leaving it off would keep the next frame from clearing its
    // depth.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);

    particles_.draw(world, viewProj, view, cameraPos, fog, textures);
}

// Fills the three lists from active objects that have an enabled renderer and a mesh with indices.
// An object can be a caster, a visible surface, both or neither.
void SceneRenderer::collect(World& world, const glm::mat4& viewProj, const vec3& cameraPos, bool shadows,
                            TextureCache& textures) {
    opaque_.clear();
    blended_.clear();
    casters_.clear();
    // The view's six planes (left, right, bottom, top, near, far), pointing inwards.
    const glm::mat4 m = glm::transpose(viewProj);
    const vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (const auto& object : world.objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy()) continue;
        auto* renderer = object->getComponent<MeshRenderer>();
        auto* filter = renderer && renderer->enabled ? object->getComponent<MeshFilter>() : nullptr;
        if (!filter) continue;
        const std::shared_ptr<const Mesh>& mesh = filter->sharedMesh();
        if (!mesh || mesh->indices.empty()) continue;
        // Done before the visibility test, because the bounding sphere comes from the uploaded
        // entry.
        const GpuMesh& gpu = upload(mesh);

        const glm::mat4 model = object->transform().localToWorldMatrix();
        const vec3 centre = vec3(model * vec4(gpu.centre, 1));
        // Uses the largest axis scale: scales of 1, 3 and 2 turn a radius of 1.5 into 4.5, so
        // uneven scaling does not make the sphere too small.
        const float scale = std::max({glm::length(vec3(model[0])), glm::length(vec3(model[1])), glm::length(vec3(model[2]))});
        const float radius = gpu.radius * scale;
        // Decided before the view test, since an object outside the view can still throw its
        // shadow into it. See-through colours cast none.
        if (shadows && renderer->castShadows && renderer->color.w >= 1 && shadows_.covers(centre, radius))
            casters_.push_back({&gpu, model});
        bool visible = true;
        // The planes are not normalised, so the radius is scaled by the normal's length instead:
        // with length 2 and radius 1.5 the sphere is outside once the sum reaches -3 or less.
        for (const vec4& p : planes) visible = visible && glm::dot(vec3(p), centre) + p.w > -radius * glm::length(vec3(p));
        if (!visible) continue;

        // The distance runs to the near side of the sphere: a centre 10 away with radius 3 gives
        // 7, and a camera inside gives 0. Shininess is held at 1 or more because the shader's pow
        // is undefined for a base of 0 with an exponent of 0 or below. The colour's alpha alone
        // picks the list; a texture's clear parts do not make a surface blended.
        const Draw draw{&gpu,
                        model,
                        renderer->color,
                        renderer->tiling,
                        renderer->offset,
                        renderer->worldTiling,
                        std::max(renderer->specular, 0.0f),
                        std::max(renderer->shininess, 1.0f),
                        textures.get(renderer->texture).id,
                        std::max(glm::distance(centre, cameraPos) - radius, 0.0f)};
        (renderer->color.w < 1 ? blended_ : opaque_).push_back(draw);
    }
}

// Draws one surface. It relies on draw having put the mesh program in use and texture unit 0
// active, and it may leave the winding reversed.
void SceneRenderer::submit(const Draw& d, bool viewMirrors) {
    // The inverse transpose keeps normals at right angles to the surface under uneven scaling,
    // where the model matrix itself would tilt them. The shader normalises the result.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(d.model)));
    // A mirroring scale, or the mirroring view, turns the triangles round; both together cancel.
    glFrontFace((glm::determinant(glm::mat3(d.model)) < 0) != viewMirrors ? GL_CW : GL_CCW);
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(d.model));
    glUniformMatrix3fv(uNormal_, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4fv(uColor_, 1, glm::value_ptr(d.color));
    glUniform2fv(uTiling_, 1, glm::value_ptr(d.tiling));
    glUniform2fv(uOffset_, 1, glm::value_ptr(d.offset));
    glUniform1f(uWorldTiling_, d.worldTiling);
    glUniform2f(uSpecular_, d.specular, d.shininess);
    glBindTexture(GL_TEXTURE_2D, d.texture);
    glBindVertexArray(d.mesh->vao);
    // The null pointer is an offset of 0 into the index buffer that the vertex array remembers.
    glDrawElements(GL_TRIANGLES, d.mesh->count, GL_UNSIGNED_INT, nullptr);
}

} // namespace cv
