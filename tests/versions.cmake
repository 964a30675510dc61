cmake_minimum_required(VERSION 3.22)
# The files that spell the version for people and packagers follow the one of project(): the man
# page's heading, the newest release of the AppStream metadata, the newest entry of the Debian
# changelog. Run as `cmake -DRACINE=<source dir> -DVERSION=<x.y> -P versions.cmake`.
set(fautes "")
function(verifier fichier motif)
  file(READ "${RACINE}/${fichier}" texte)
  string(REGEX MATCH "${motif}" trouve "${texte}")
  if(NOT trouve OR NOT CMAKE_MATCH_1 STREQUAL VERSION)
    set(fautes "${fautes}\n${fichier}: '${CMAKE_MATCH_1}' where ${VERSION} was expected" PARENT_SCOPE)
  endif()
endfunction()
verifier(packaging/veltora.1 "\\.TH VELTORA 1 \"[^\"]*\" \"Veltora ([^\"]*)\"")
verifier(packaging/fr.veltora.Veltora.metainfo.xml "<release version=\"([^\"]*)\"")
verifier(packaging/changelog "^veltora \\(([^)-]*)")
if(fautes)
  message(FATAL_ERROR "Versions that differ from project():${fautes}")
endif()
message(STATUS "Every file spells version ${VERSION}")
