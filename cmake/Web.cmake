# The web page's WebAssembly (emcmake cmake): the core and its binding as an ES module the page's
# script imports, once with the .wasm beside it (a served folder) and once with it inside (one file).
set(ELEKTR_WEB_LINK -lembind -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=ElektrYadro -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0 -sINCOMING_MODULE_JS_API=locateFile)
foreach(variant elektr-core elektr-core-single)
  add_executable(${variant} src/bind/Bind.cpp)
  target_link_libraries(${variant} PRIVATE elektr_bind)
  target_link_options(${variant} PRIVATE ${ELEKTR_WEB_LINK})
  set_target_properties(${variant} PROPERTIES SUFFIX ".js")
endforeach()
target_link_options(elektr-core-single PRIVATE -sSINGLE_FILE=1)
