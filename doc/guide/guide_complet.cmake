# The whole guide on one page, to print or to save as PDF from the browser: the first page, then
# every page of its table of contents in that order, each a section whose anchors and links
# now lead inside the one page.
# cmake -DSOURCE=doc/guide -DSORTIE=.../guide-complet.html -P guide_complet.cmake
file(READ "${SOURCE}/index.html" index)
string(REGEX MATCH "<ol class=\"sommaire\">.*</ol>" sommaire "${index}")
string(REGEX MATCHALL "<li><a href=\"[a-z-]+\\.html\"" liens "${sommaire}")
set(noms index)
foreach(lien ${liens})
  string(REGEX REPLACE "<li><a href=\"([a-z-]+)\\.html\"" "\\1" nom "${lien}")
  list(APPEND noms ${nom})
endforeach()
list(LENGTH noms nombre)
if(nombre LESS 2)
  message(FATAL_ERROR "index.html has no table of contents (<ol class=\"sommaire\">)")
endif()

set(corps "")
foreach(nom ${noms})
  file(READ "${SOURCE}/${nom}.html" page)
  string(FIND "${page}" "<body>" debut)
  string(FIND "${page}" "</body>" fin)
  if(debut EQUAL -1 OR fin EQUAL -1)
    message(FATAL_ERROR "${nom}.html has no body")
  endif()
  math(EXPR debut "${debut} + 6")
  math(EXPR longueur "${fin} - ${debut}")
  string(SUBSTRING "${page}" ${debut} ${longueur} contenu)
  # The links bar of each page is the sections' order here.
  string(REGEX REPLACE "<nav>[^\n]*</nav>\n?" "" contenu "${contenu}")
  string(REGEX REPLACE "id=\"([^\"]*)\"" "id=\"${nom}--\\1\"" contenu "${contenu}")
  string(REGEX REPLACE "href=\"#([^\"]*)\"" "href=\"#${nom}--\\1\"" contenu "${contenu}")
  string(REGEX REPLACE "href=\"([a-z-]+)\\.html#([^\"]*)\"" "href=\"#\\1--\\2\"" contenu "${contenu}")
  string(REGEX REPLACE "href=\"guide-complet\\.html\"" "href=\"#index\"" contenu "${contenu}")
  string(REGEX REPLACE "href=\"([a-z-]+)\\.html\"" "href=\"#\\1\"" contenu "${contenu}")
  string(APPEND corps "<section id=\"${nom}\">\n${contenu}</section>\n")
endforeach()

file(WRITE "${SORTIE}" "<!DOCTYPE html>
<html lang=\"fr\">
<head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>Guide de l'utilisateur de V.I.R.O.L., tout le guide</title><link rel=\"stylesheet\" href=\"guide.css\"></head>
<body class=\"complet\">
${corps}</body>
</html>
")
