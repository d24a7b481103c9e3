# Debian's hardening flags, as dpkg-buildflags gives them with every hardening feature on:
# fortified libc calls, the stack protector, format checks, read-only relocations bound at start
# (relro and now); position-independent code is the compiler's default. Taken as the difference
# between dpkg-buildflags with hardening on and off, so only those flags come in, never its
# optimisation or debug flags. Every build but the sanitizer and fuzz builds gets them, the package
# and the tests alike: the tests run the code as it ships. The sanitizers check memory
# themselves, and fortified calls would go round their checks.
option(ELEKTR_HARDEN "Build with Debian's hardening flags (dpkg-buildflags)" ON)
find_program(ELEKTR_DPKG_BUILDFLAGS dpkg-buildflags)

function(elektr_hardening_flags var which)
  foreach(mode + -)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=${mode}all
      ${ELEKTR_DPKG_BUILDFLAGS} --get ${which} OUTPUT_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags${mode} UNIX_COMMAND "${out}")
  endforeach()
  if(flags-)
    list(REMOVE_ITEM flags+ ${flags-})
  endif()
  set(${var} ${flags+} PARENT_SCOPE)
endfunction()

# dpkg-buildflags speaks for the system's own compiler: a cross build (the web page) goes without.
if(ELEKTR_HARDEN AND NOT ELEKTR_SANITIZE AND NOT ELEKTR_FUZZ AND NOT CMAKE_CROSSCOMPILING)
  if(ELEKTR_DPKG_BUILDFLAGS)
    elektr_hardening_flags(cppflags CPPFLAGS)
    elektr_hardening_flags(cxxflags CXXFLAGS)
    elektr_hardening_flags(ldflags LDFLAGS)
    # Fortified calls need the optimiser; an unoptimised build would only warn of it.
    foreach(f ${cppflags})
      add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${f}>")
    endforeach()
    add_compile_options(${cxxflags})
    add_link_options(${ldflags})
    string(JOIN " " shown ${cppflags} ${cxxflags} ${ldflags})
    message(STATUS "Hardening flags: ${shown}")
  else()
    message(STATUS "dpkg-buildflags not found: built without Debian's hardening flags")
  endif()
endif()
