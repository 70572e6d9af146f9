# SPDX-FileCopyrightText: 2026 The Headpop developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Lays out the site: cmake -DWEB_DIR= -DASSETS_DIR= -DMODULE= -DFACES=a;b -DPOINTERS=a;b
# -DDESIGN=design.js;design.css -DPICTURES=a;b -DWINDOW_PICTURE= -DTITLE_PICTURE=
# -DSTART_PICTURE= -DQUIT_PICTURE= -DWINDOW_ICONS=a;b -DFONT_LICENCE= -DGZIP= -DSITE=
# -P assemble_site.cmake.
# The pictures index.html names come from game/design.h (through tools/designgen), and the
# style sheet begins with design.css's properties, so that the window waits for one style
# sheet, not two. The service worker gets the list of files to keep for offline play, and a
# version that changes with any of them, so that a new build replaces the old.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/pictures ${SITE}/fonts)
foreach(page_file headpop.js manifest.json)
  file(COPY ${WEB_DIR}/${page_file} DESTINATION ${SITE})
endforeach()
# design.js for the script; design.css goes into the style sheet (below), not beside it.
set(design_script ${DESIGN})
list(FILTER design_script INCLUDE REGEX "\\.js$")
file(COPY ${design_script} DESTINATION ${SITE})

# The window's icon at each size, as links with the size read from the picture itself.
set(WINDOW_ICON_LINKS "")
foreach(icon IN LISTS WINDOW_ICONS)
  file(READ ${ASSETS_DIR}/${icon} size HEX OFFSET 16 LIMIT 8)
  string(SUBSTRING ${size} 0 8 width)
  string(SUBSTRING ${size} 8 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  string(APPEND WINDOW_ICON_LINKS
    "<link rel=\"icon\" href=\"pictures/${icon}\" sizes=\"${width}x${height}\" type=\"image/png\">\n")
endforeach()
string(STRIP "${WINDOW_ICON_LINKS}" WINDOW_ICON_LINKS)
configure_file(${WEB_DIR}/index.html ${SITE}/index.html @ONLY)

list(FILTER DESIGN INCLUDE REGEX "\\.css$")
file(READ ${DESIGN} design_style)
file(READ ${WEB_DIR}/headpop.css page_style)
file(WRITE ${SITE}/headpop.css "${design_style}${page_style}")
file(COPY_FILE ${MODULE} ${SITE}/headpop.wasm)
file(COPY ${PICTURES} ${POINTERS} DESTINATION ${SITE}/pictures)
file(COPY ${ASSETS_DIR}/sounds/fire.wav ${ASSETS_DIR}/sounds/explosion.wav DESTINATION ${SITE})
file(COPY ${FACES} DESTINATION ${SITE}/fonts)
file(COPY_FILE ${FONT_LICENCE} ${SITE}/fonts/LICENSE-DejaVu.txt)

# Every file but the worker itself, in a fixed order; the version hashes their contents.
file(GLOB_RECURSE site_files RELATIVE ${SITE} ${SITE}/*)
list(SORT site_files)
set(SITE_FILES "")
set(contents "")
foreach(site_file IN LISTS site_files)
  file(SHA256 ${SITE}/${site_file} digest)
  string(APPEND contents "${site_file} ${digest}\n")
  string(APPEND SITE_FILES "  \"./${site_file}\",\n")
endforeach()
string(SHA256 SITE_VERSION "${contents}")
string(SUBSTRING ${SITE_VERSION} 0 16 SITE_VERSION)
configure_file(${WEB_DIR}/sw.js.in ${SITE}/sw.js @ONLY)

# Every text file, and the module, also compressed beside itself, for a server to send to a
# browser that accepts it (scripts/serve_site.py does, as nginx's gzip_static does): without
# the name or time, so that the same files make the same bytes.
file(GLOB_RECURSE compressible RELATIVE ${SITE}
  ${SITE}/*.html ${SITE}/*.js ${SITE}/*.css ${SITE}/*.json ${SITE}/*.wasm ${SITE}/*.txt)
foreach(site_file IN LISTS compressible)
  execute_process(COMMAND ${GZIP} -9 -n -k -f ${SITE}/${site_file} RESULT_VARIABLE zipped)
  if(NOT zipped EQUAL 0)
    message(FATAL_ERROR "cannot compress ${site_file}")
  endif()
endforeach()
