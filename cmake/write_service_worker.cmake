# Writes FOLDER/service-worker.js from TEMPLATE at every build of the web page: the build's files
# (FILES, names in FOLDER joined by ",") with their SHA-256, and a build id made of those hashes,
# so the worker changes exactly when a file of the page does.
# Called with -DFOLDER= -DTEMPLATE= -DFILES=.
string(REPLACE "," ";" names "${FILES}")
set(FILES "")
set(hashes "")
foreach(name ${names})
  file(SHA256 "${FOLDER}/${name}" hash)
  string(APPEND FILES "  '${name}': '${hash}',\n")
  string(APPEND hashes "${hash}")
endforeach()
string(SHA256 BUILD "${hashes}")
string(SUBSTRING "${BUILD}" 0 16 BUILD)
configure_file("${TEMPLATE}" "${FOLDER}/service-worker.js" @ONLY)
