# The Debian package (`make deb`, CPack's DEB generator): the program laid out as Debian lays
# programs out, in the install component "system", which only CPack installs (a plain
# `cmake --install` leaves it out, so `make install` never writes outside its prefix):
#   PREFIX/bin/piyomoji                    the program
#   PREFIX/lib/ARCH/piyomoji/              its plugins (ARCH: the multiarch folder, as
#                                          x86_64-linux-gnu)
#   PREFIX/share/piyomoji/                 its sounds and the shipped problem sets (only read)
#   PREFIX/share/applications/, icons/     the desktop entry and the icon
#   PREFIX/share/doc/piyomoji/             copyright, changelog
#   PREFIX/share/man/man1/piyomoji.1.gz    the manual page
#   /etc/xdg/piyomoji/piyomoji.conf        where the data folder is set (a conffile)
# The program finds its plugins and shipped files from the bin folder it runs from
# (findProgramFolders), and keeps its data in the data folder the settings name.

set(package_folder ${CMAKE_CURRENT_SOURCE_DIR}/package)
set(package_build ${CMAKE_CURRENT_BINARY_DIR}/package)

install(TARGETS piyomoji RUNTIME DESTINATION bin COMPONENT system EXCLUDE_FROM_ALL)
# Plugins are loaded, never run: no execute bit.
install(TARGETS ${PIYOMOJI_PLUGINS} LIBRARY DESTINATION ${PIYOMOJI_SYSTEM_PLUGINS}
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        COMPONENT system EXCLUDE_FROM_ALL)
file(GLOB package_sets ${PROJECT_SOURCE_DIR}/sets/*.ka[1-6])
install(FILES ${PROJECT_SOURCE_DIR}/assets/seikai.wav ${PROJECT_SOURCE_DIR}/assets/matigai.wav
              ${package_sets}
        DESTINATION share/piyomoji COMPONENT system EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/assets/piyomoji.svg
        DESTINATION share/icons/hicolor/scalable/apps COMPONENT system EXCLUDE_FROM_ALL)
foreach(size IN LISTS icon_sizes)
    install(FILES ${icon_folder}/${size}x${size}/piyomoji.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps COMPONENT system EXCLUDE_FROM_ALL)
endforeach()

# The desktop entry starts the program from the path, in no folder of its own: the program
# goes into its data folder itself.
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/piyomoji.desktop.in entry)
string(REGEX REPLACE "Path=[^\n]*\n" "" entry "${entry}")
set(PIYOMOJI_EXEC piyomoji)
string(CONFIGURE "${entry}" entry @ONLY)
file(WRITE ${package_build}/piyomoji.desktop "${entry}")
install(FILES ${package_build}/piyomoji.desktop DESTINATION share/applications
        COMPONENT system EXCLUDE_FROM_ALL)

# The changelog and the manual page compressed as Debian ships them (no time stamp, so the
# same sources give the same package).
set(package_gz)
foreach(pair IN ITEMS "changelog;changelog.gz" "piyomoji.1;piyomoji.1.gz")
    list(GET pair 0 source)
    list(GET pair 1 compressed)
    add_custom_command(OUTPUT ${package_build}/${compressed}
        COMMAND gzip -9nc ${package_folder}/${source} > ${package_build}/${compressed}
        DEPENDS ${package_folder}/${source} VERBATIM)
    list(APPEND package_gz ${package_build}/${compressed})
endforeach()
add_custom_target(package_files ALL DEPENDS ${package_gz})
install(FILES ${package_folder}/copyright ${package_build}/changelog.gz
        DESTINATION share/doc/piyomoji COMPONENT system EXCLUDE_FROM_ALL)
install(FILES ${package_build}/piyomoji.1.gz DESTINATION share/man/man1
        COMPONENT system EXCLUDE_FROM_ALL)
install(FILES ${package_folder}/piyomoji.conf DESTINATION /etc/xdg/piyomoji
        COMPONENT system EXCLUDE_FROM_ALL)
file(WRITE ${package_build}/conffiles "/etc/xdg/piyomoji/piyomoji.conf\n")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME piyomoji)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "ぴよもじ developers <piyomoji@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "kanji handwriting practice for primary-school children")
# The long description below the summary, a blank line between paragraphs (CPack indents it).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "ぴよもじ shows a short sentence in kana with one stretch marked in red; the
child writes its kanji by hand with the mouse, a pen or a finger, compares
with the model answer and marks it right or wrong. The handwriting is read
by Zinnia and shown beside the answer. Runs of ten problems, scores,
learners, a results table, printable worksheets and an editor for problem
sets complete it; 156 sets cover the kanji of grades 1 to 6.

A school sets the data folder of a class, for instance on its file server,
in /etc/xdg/piyomoji/piyomoji.conf; every PC of a room may use it at once.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};piyomoji;system;/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program and its plugins link (Qt, Zinnia, MeCab) as dpkg-shlibdeps finds
# them; the data it reads at run time by name. Without KANJIDIC and IPADIC the editor checks
# no reading and the sheets print readings as the questions write them: recommended.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "tegaki-zinnia-japanese, fonts-ipafont-gothic, fonts-ipafont-mincho, fonts-kanjistrokeorders")
# Noto CJK stands in where an IPA font is missing; Qt's Japanese texts for its dialogs;
# KANJIDIC and MeCab's IPADIC for the editor's reading check and the sheets' readings.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-noto-cjk, qt6-translations-l10n, kanjidic, mecab-ipadic-utf8")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${package_build}/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
set(CPACK_STRIP_FILES TRUE)
include(CPack)
