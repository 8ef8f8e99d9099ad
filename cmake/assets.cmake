# Fonts and icons come from npm (see package.json). Programs in the build folder find them in `assets` there.
set(packages ${PROJECT_SOURCE_DIR}/node_modules)
set(assets
    @fontsource/alegreya-sans/files/alegreya-sans-latin-500-normal.woff2
    @fontsource/alegreya-sans/files/alegreya-sans-latin-500-italic.woff2
    @fontsource/alegreya-sans/files/alegreya-sans-latin-700-normal.woff2
    @fontsource/alegreya-sans/files/alegreya-sans-latin-ext-500-normal.woff2
    @fontsource/alegreya-sans/files/alegreya-sans-cyrillic-500-normal.woff2
    @fontsource/alegreya-sans/files/alegreya-sans-greek-500-normal.woff2
    @fontsource/alegreya-sans/files/alegreya-sans-vietnamese-500-normal.woff2
    @fontsource/cinzel/files/cinzel-latin-700-normal.woff2
    @iconify-json/game-icons/icons.json)

if(NOT EXISTS ${packages}/@iconify-json/game-icons)
    message(FATAL_ERROR "The fonts and icons are not installed. Run scripts/setup, or `npm ci`.")
endif()

file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/assets)
foreach(asset IN LISTS assets)
    configure_file(${packages}/${asset} ${PROJECT_BINARY_DIR}/assets/ COPYONLY)
endforeach()
configure_file(${packages}/@fontsource/alegreya-sans/LICENSE assets/alegreya-sans-licence.txt COPYONLY)
configure_file(${packages}/@fontsource/cinzel/LICENSE assets/cinzel-licence.txt COPYONLY)
configure_file(${packages}/@iconify-json/game-icons/info.json assets/icons-licence.json COPYONLY)

install(DIRECTORY ${PROJECT_BINARY_DIR}/assets DESTINATION ${CMAKE_INSTALL_DATADIR}/sixfold)
