# The installed game finds its content and assets relative to its own folder, so the prefix can be moved.
install(TARGETS sixfold)
install(DIRECTORY content DESTINATION ${CMAKE_INSTALL_DATADIR}/sixfold)
install(FILES packaging/sixfold.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/sixfold.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
