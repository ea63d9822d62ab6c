#pragma once
// Rendering: orthographic cameras, sprites, lines, simple particles, textures and the renderer
// kit that draws them (in a window or into memory) and takes screenshots.
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderBatch.h"
#include "platform/render/RenderKit.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/Texture.h"
