<?xml version="1.0" encoding="Windows-1251"?>
<!-- The announcements of the programme's film: the reviews of the Topic
     element that carry the announcement flag, with the sources that
     delivered them. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="Windows-1251" indent="no"/>

  <xsl:template match="/Topic">
    <html>
      <head>
        <style type="text/css">
body { font-family: Tahoma, Verdana, sans-serif; font-size: 9pt; color: #222222; margin: 8px; }
h1 { font-size: 12pt; color: #2b4b73; margin: 2px 0 4px 0; }
div.caption { font-weight: bold; color: #2b4b73; border-bottom: 1px solid #4a6f9c; margin: 10px 0 4px 0; }
div.item { margin-bottom: 10px; }
.dim { color: #666666; }
p { margin: 2px 0 6px 0; }
table { border-collapse: collapse; }
td { vertical-align: top; padding: 1px 8px 1px 0; }
td.title { white-space: nowrap; color: #555555; }
a { color: #1a4f8f; text-decoration: none; }
        </style>
      </head>
      <body>
        <h1><xsl:value-of select="Title"/></h1>
        <xsl:for-each select="Reviews/Review[@Announce = '1']">
          <div class="caption">
            <xsl:text>Анонс</xsl:text>
            <xsl:if test="Experts/Expert/Title">
              <xsl:text>: </xsl:text>
              <xsl:for-each select="Experts/Expert">
                <xsl:if test="position() &gt; 1"> / </xsl:if>
                <xsl:value-of select="Title"/>
              </xsl:for-each>
            </xsl:if>
          </div>
          <p>
            <xsl:call-template name="lines">
              <xsl:with-param name="text" select="Plot"/>
            </xsl:call-template>
          </p>
        </xsl:for-each>
        <xsl:if test="not(Reviews/Review[@Announce = '1'])">
          <p class="dim">Анонсов нет.</p>
        </xsl:if>
      </body>
    </html>
  </xsl:template>

  <xsl:template name="lines">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="contains($text, '\n')">
        <xsl:value-of select="substring-before($text, '\n')"/>
        <br/>
        <xsl:call-template name="lines">
          <xsl:with-param name="text" select="substring-after($text, '\n')"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="$text"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
