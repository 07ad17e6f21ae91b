#pragma once

/// What liborvled exports. The library is built with -fvisibility=hidden, so
/// only declarations marked here are visible to a program that links it.
///
/// ORVLED_EXPORT marks the public API: the classes and functions of the
/// headers installed under include/orvled/.
///
/// ORVLED_PLUGIN_EXPORT marks the few internal classes and functions the
/// project's own Designer plugin and QML module (and their tests) use from
/// the library. Their headers are not installed and they carry no
/// compatibility promise; they are exported because the plugins must share
/// this library's services, pages and control code rather than hold copies.
/// @namespace orv
/// The LED control, its widget and panel, and what a host uses with them.
/// @namespace orv::services
/// The replaceable platform services (message boxes, dialogs, links, the About box).

/// Marks a declaration of the public API as exported from liborvled.
#define ORVLED_EXPORT __attribute__((visibility("default")))
/// Marks an internal declaration exported for the project's own plugins.
#define ORVLED_PLUGIN_EXPORT __attribute__((visibility("default")))
