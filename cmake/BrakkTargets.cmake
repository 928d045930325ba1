# Sources are gathered by folder so that a new file needs no edit here.
function(brakk_glob_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# The libraries are OBJECT libraries: classes register themselves with the
# factory registry from static initialisers, which a static archive would drop.
