# Debian's hardening flags, as dpkg-buildflags gives them to a package build with every
# hardening feature on: stack protector, _FORTIFY_SOURCE, format checks, relro and bind-now.
# Optimisation and debug information stay the build type's; the file-prefix map is left out
# because it depends on the folder dpkg-buildflags runs in. Only optimised builds get them
# (_FORTIFY_SOURCE needs optimisation), and never sanitized ones, whose checks they would hide.
option(DESOSSA_HARDENING "Build optimised builds with Debian's hardening flags" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)

if(DESOSSA_HARDENING AND DPKG_BUILDFLAGS AND NOT (DESOSSA_SANITIZE OR DESOSSA_FUZZ)
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                    ${DPKG_BUILDFLAGS} --get ${kind}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        list(FILTER flags EXCLUDE REGEX "^-(O|g|ffile-prefix-map=|fdebug-prefix-map=)")
        set(hardening_${kind} ${flags})
    endforeach()
    add_compile_options(${hardening_CPPFLAGS} ${hardening_CXXFLAGS})
    add_link_options(${hardening_LDFLAGS})
    string(REPLACE ";" " " shown
           "${hardening_CPPFLAGS};${hardening_CXXFLAGS};${hardening_LDFLAGS}")
    message(STATUS "Hardening: ${shown}")
endif()
