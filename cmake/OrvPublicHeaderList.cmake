# The public headers, relative to src/: what `cmake --install` puts under
# include/orvled/ and what scripts/docs documents. Everything else (the
# pages, the library's file format, the drawing and layout code) stays
# inside the library. A public header may include only these, Qt and the
# standard library; the staging step refuses anything else.
set(orv_public_headers
  common/orvled_export.h
  common/failure.h
  platform/ole_color.h
  platform/font.h
  platform/picture.h
  platform/variant.h
  platform/dispatch.h
  platform/property_bag.h
  platform/clip_region.h
  platform/surface.h
  platform/image_surface.h
  platform/control_site.h
  platform/headless_site.h
  platform/component.h
  platform/control_panel.h
  platform/services.h
  control/led_modes.h
  control/led_property_table.h
  control/led_state.h
  control/led_control.h
  control/headless_control.h
  faces/core/led_face_declaration.h
  faces/widgets/led_widget.h
  faces/widgets/led_panel.h
  faces/annunciator/annunciator.h
  library/library_record.h
  library/library_file.h
  library/record_transfer.h
  liborvled/entry_points.h)
