# Builds with Debian's hardening flags, as dpkg-buildflags gives them with every hardening feature
# on: fortified functions, the strong stack protector, format checks, and relocations made
# read-only and bound at start. The build type keeps its own optimisation and debug flags, and a
# Debug build (no optimisation, which fortified functions need) and a sanitizer build (whose
# run-time replaces those functions) build without them.
#
# Without dpkg-buildflags the build applies the same flags itself, as Debian 12's gives them for
# C++ on amd64, and says so at configure. It leaves out what dpkg-buildflags gives there for
# other ends: -Wdate-time (reproducible builds, not hardening), and it adds nothing that GCC
# already does by default or that Debian 12's dpkg-buildflags does not give (position-independent
# executables are GCC's default on Debian; -fcf-protection is not among its flags there).
if(BRISVALE_SANITIZE)
  return()
endif()
find_program(BRISVALE_DPKG_BUILDFLAGS dpkg-buildflags)

function(brisvale_hardening_flags out kind)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${BRISVALE_DPKG_BUILDFLAGS} --get ${kind}
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(g.*|O.*|ffile-prefix-map=.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

if(BRISVALE_DPKG_BUILDFLAGS)
  brisvale_hardening_flags(hardening_compile CPPFLAGS)
  brisvale_hardening_flags(hardening_cxx CXXFLAGS)
  brisvale_hardening_flags(hardening_link LDFLAGS)
  list(APPEND hardening_compile ${hardening_cxx})
else()
  set(hardening_compile -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security)
  set(hardening_link -Wl,-z,relro -Wl,-z,now)
  list(JOIN hardening_compile " " compile_text)
  list(JOIN hardening_link " " link_text)
  message(STATUS "Hardening without dpkg-buildflags: compiling with ${compile_text} and linking with \
${link_text}, as it would give (but in a Debug build)")
endif()
add_compile_options("$<$<NOT:$<CONFIG:Debug>>:${hardening_compile}>")
add_link_options("$<$<NOT:$<CONFIG:Debug>>:${hardening_link}>")
